// One field list per on-disk record, read and written through the same visitor interface, so
// that reader and writer cannot drift. A record type declares its list beside it:
//
//     template <typename V, lv::RecordOf<PcxHeader> R> void visit_fields(V& v, R& h) {
//         v.u8(h.manufacturer);
//         v.u16(h.xMin);
//         ...
//     }
//
// `R` is the record when read and the const record when written. `read_record` and
// `write_record` find the list by argument-dependent lookup.
#pragma once

#include "util/le_bytes.h"

#include <concepts>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace lv {

// The record parameter of a field list: `Record` itself, or const `Record` for writing.
template <typename R, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

// Reads each field in file order. A field past the end fails the reader, leaves the field and
// every later one as it was, and keeps failing: the record is checked once, at its end.
class FieldReader {
public:
    static constexpr bool reading = true;

    explicit FieldReader(ByteReader& reader) : m_reader(reader) {}

    bool ok() const { return m_reader.ok(); }

    void u8(std::uint8_t& v) { m_reader.u8(v); }
    void u16(std::uint16_t& v) { m_reader.u16(v); }
    void u32(std::uint32_t& v) { m_reader.u32(v); }
    void i16(std::int16_t& v) { m_reader.i16(v); }
    void i32(std::int32_t& v) { m_reader.i32(v); }

    // Bytes without structure (coded or reserved areas), kept as they are.
    void bytes(std::span<std::uint8_t> data) { m_reader.bytes(data.data(), data.size()); }

    // A text in a field of `size` bytes: up to its first NUL, or the whole field when it holds
    // none.
    void text(std::string& s, std::size_t size) { m_reader.text(s, size); }

    // A text terminated inside its array: the last byte is always NUL, whatever was stored.
    template <std::size_t N> void text(char (&s)[N]) {
        static_assert(N > 0);
        if (m_reader.bytes(s, N))
            s[N - 1] = '\0';
    }

private:
    ByteReader& m_reader;
};

// Writes each field in file order; the inverse of FieldReader for every field that it read.
class FieldWriter {
public:
    static constexpr bool reading = false;

    explicit FieldWriter(ByteWriter& writer) : m_writer(writer) {}

    void u8(std::uint8_t v) { m_writer.u8(v); }
    void u16(std::uint16_t v) { m_writer.u16(v); }
    void u32(std::uint32_t v) { m_writer.u32(v); }
    void i16(std::int16_t v) { m_writer.i16(v); }
    void i32(std::int32_t v) { m_writer.i32(v); }

    void bytes(std::span<const std::uint8_t> data) { m_writer.bytes(data); }

    // The text cut to `size` bytes, zero-filled after it: a text as long as its field is
    // written without a NUL, as the reader takes such a field whole.
    void text(std::string_view s, std::size_t size) {
        const std::size_t length = s.size() < size ? s.size() : size;
        m_writer.bytes(s.data(), length);
        m_writer.zeros(size - length);
    }

    // The text up to its NUL, at most N - 1 bytes, zero-filled to N.
    template <std::size_t N> void text(const char (&s)[N]) {
        static_assert(N > 0);
        const std::size_t length = strnlen(s, N - 1);
        m_writer.bytes(s, length);
        m_writer.zeros(N - length);
    }

private:
    ByteWriter& m_writer;
};

// Reads a record through its field list. `out` is changed only when the whole record was
// there; otherwise the reader has failed and false is returned.
template <typename Record> bool read_record(ByteReader& reader, Record& out) {
    Record record{};
    FieldReader visitor(reader);
    visit_fields(visitor, record);
    if (!visitor.ok())
        return false;
    out = std::move(record);
    return true;
}

template <typename Record> void write_record(ByteWriter& writer, const Record& in) {
    FieldWriter visitor(writer);
    visit_fields(visitor, in);
}

} // namespace lv
