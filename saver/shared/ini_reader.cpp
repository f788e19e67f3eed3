#include "saver/shared/ini_reader.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

char* CopyText(const char* text) {
    std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

} // namespace

CIniReader::~CIniReader() {
    delete[] m_path;
}

void CIniReader::SetPath(const char* path) {
    if (path) {
        delete[] m_path;
        m_path = CopyText(path);
        return;
    }
    if (m_path)
        m_path[0] = '\0';
}

char* CIniReader::ReadString(const char* section, const char* key, const char* defaultValue) {
    if (!section || !key)
        return CopyText(defaultValue ? defaultValue : "");
    const char* def = defaultValue ? defaultValue : "";
    const char* file = m_path ? m_path : "";
    // One read with room for the longest value there is, so that the file is read once however
    // long the value; the result then moves into a buffer of its own length.
    std::vector<char> room(kLargestValue + 1);
    DWORD got = GetPrivateProfileStringA(section, key, def, room.data(), kLargestValue + 1, file);
    char* buffer = new char[got + 1];
    std::memcpy(buffer, room.data(), got);
    buffer[got] = '\0';
    return buffer;
}

int CIniReader::GetStringInto(const char* section, const char* key, char* buffer, int size,
                              const char* defaultValue) {
    char* value = ReadString(section, key, defaultValue);
    int length = static_cast<int>(std::strlen(value));
    int capped = size < 0 ? 0 : (length < size ? length : size);
    if (buffer && capped > 0) {
        // Never cut a multibyte character in two: back up to its lead byte.
        int n = capped;
        if (n < length) {
            while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80)
                --n;
        }
        std::memcpy(buffer, value, static_cast<std::size_t>(n));
    }
    delete[] value;
    return capped;
}

CString CIniReader::GetString(const char* section, const char* key, const char* defaultValue) {
    char* value = ReadString(section, key, defaultValue);
    CString result(value);
    delete[] value;
    return result;
}

long CIniReader::GetInt(const char* section, const char* key, long defaultValue, int radix) {
    char buffer[65] = {};
    GetStringInto(section, key, buffer, 64, "");
    if (buffer[0] == '\0')
        return defaultValue;
    int base = (radix == 2 || radix == 8 || radix == 16) ? radix : 10;
    return std::strtol(buffer, nullptr, base);
}
