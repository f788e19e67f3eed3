// A window of a program that is not ours on an X display, such as the one a desktop's screen
// saver hands to a display mode: made, mapped and kept by the test over a connection of its
// own, black until somebody draws into it. Kept apart so that no X header meets the
// platform's own names.
#pragma once

#include <memory>
#include <string>

namespace lvtest {

class ForeignXWindow {
public:
    // A top-level window of this size at this place, mapped; Id() is 0 when it could not be made.
    ForeignXWindow(const std::string& display, int x, int y, int width, int height);
    ~ForeignXWindow();
    ForeignXWindow(const ForeignXWindow&) = delete;
    ForeignXWindow& operator=(const ForeignXWindow&) = delete;

    unsigned long Id() const { return m_id; }
    // The id as a desktop's saver writes it: "0x" and hexadecimal digits.
    std::string HexId() const;
    // Destroys the window now (whoever draws into it learns so).
    void Destroy();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
    unsigned long m_id{0};
};

} // namespace lvtest
