// BSTR: the characters follow their length in bytes, kept just before them.
#include "win32/com.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

BSTR SysAllocString(const OLECHAR* text) {
    if (!text)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    auto* block = static_cast<std::uint32_t*>(
        std::malloc(sizeof(std::uint32_t) + (length + 1) * sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    block[0] = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
    auto* characters = reinterpret_cast<OLECHAR*>(block + 1);
    std::memcpy(characters, text, (length + 1) * sizeof(OLECHAR));
    return characters;
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(reinterpret_cast<std::uint32_t*>(text) - 1);
}

UINT SysStringLen(BSTR text) {
    return text ? reinterpret_cast<std::uint32_t*>(text)[-1] / sizeof(OLECHAR) : 0;
}
