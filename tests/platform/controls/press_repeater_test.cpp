// The press repeater: the first delay, then the interval, until the release or, when asked,
// the loss of the capture; and a first delay and an interval under timer ids of their own.
#include "controls/press_repeater.h"
#include "controls_fixture.h"
#include "testing/virtual_clock.h"

#include <vector>

namespace {

using lv::controls::PressRepeater;
using lv::controls::RepeatEnd;
namespace input = lv::testing;

class PressRepeaterTest : public ctltest::ControlsTest {
protected:
    // Hands the parent's timers to the repeater and notes the moments it answers "due".
    void watch(PressRepeater& repeater) {
        repeater_ = &repeater;
        SetWindowLongPtrA(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        saved_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&proc)));
    }
    void TearDown() override {
        if (saved_)
            SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved_));
        ControlsTest::TearDown();
    }
    void run(int milliseconds) {
        elapsed_ += milliseconds;
        input::advance(milliseconds);
        pump();
    }
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PressRepeaterTest*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (msg == WM_TIMER && self->repeater_->owns(wParam)) {
            self->ids_.push_back(wParam);
            if (self->repeater_->due(hwnd, wParam))
                self->due_at_.push_back(self->elapsed_);
            return 0;
        }
        return CallWindowProcA(self->saved_, hwnd, msg, wParam, lParam);
    }

    input::VirtualClockScope clock_;
    PressRepeater* repeater_ = nullptr;
    WNDPROC saved_ = nullptr;
    int elapsed_ = 0;
    std::vector<int> due_at_;
    std::vector<WPARAM> ids_;
};

TEST_F(PressRepeaterTest, RepeatsAfterTheFirstDelayAtItsIntervalUntilStopped) {
    PressRepeater repeater{7, {400, 100}, RepeatEnd::release_or_capture_loss};
    watch(repeater);
    SetCapture(parent);
    repeater.start(parent);
    for (int i = 0; i < 6; ++i)
        run(100);
    EXPECT_EQ(due_at_, (std::vector<int>{400, 500, 600}));
    repeater.stop(parent);
    run(300);
    EXPECT_EQ(due_at_.size(), 3u) << "nothing after the release";
    EXPECT_FALSE(repeater.running());
    // Starting again waits the first delay anew.
    repeater.start(parent);
    run(300);
    repeater.start(parent);
    run(300);
    EXPECT_EQ(due_at_.size(), 3u) << "a restart before the first delay postpones the repeat";
    run(100);
    EXPECT_EQ(due_at_.back(), 1600) << "400 ms after the restart";
    ReleaseCapture();
}

TEST_F(PressRepeaterTest, EndsByItselfWhenTheCaptureGoesElsewhere) {
    PressRepeater repeater{7, {300, 55}, RepeatEnd::release_or_capture_loss};
    watch(repeater);
    SetCapture(parent);
    repeater.start(parent);
    run(300);
    ASSERT_EQ(due_at_.size(), 1u);
    ReleaseCapture();
    run(55);
    run(55);
    run(55);
    EXPECT_EQ(due_at_.size(), 1u);
    EXPECT_FALSE(repeater.running());
    EXPECT_EQ(ids_.size(), 2u) << "the timer of the ended repeat was killed";
}

TEST_F(PressRepeaterTest, RepeatsOnWithoutTheCaptureWhenOnlyTheReleaseEndsIt) {
    PressRepeater repeater{7, {300, 300}, RepeatEnd::release};
    watch(repeater);
    SetCapture(parent);
    repeater.start(parent);
    run(300);
    ReleaseCapture();
    run(300);
    run(300);
    EXPECT_EQ(due_at_, (std::vector<int>{300, 600, 900}));
    EXPECT_TRUE(repeater.running());
    repeater.stop(parent);
    run(300);
    EXPECT_EQ(due_at_.size(), 3u);
}

TEST_F(PressRepeaterTest, TheFirstDelayAndTheIntervalMayRunUnderIdsOfTheirOwn) {
    PressRepeater repeater{65533, 65534, {300, 55}, RepeatEnd::release};
    watch(repeater);
    SetCapture(parent);
    repeater.start(parent);
    run(300);
    run(55);
    run(55);
    EXPECT_EQ(due_at_, (std::vector<int>{300, 355, 410}));
    EXPECT_EQ(ids_, (std::vector<WPARAM>{65533, 65534, 65534}));
    ReleaseCapture();
}

} // namespace
