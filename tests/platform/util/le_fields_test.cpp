#include "util/le_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// A record with a field of every kind the visitors know, in file order.
struct Sample {
    std::uint8_t flag = 0;
    std::uint16_t width = 0;
    std::int16_t offset = 0;
    std::uint32_t colour = 0;
    std::int32_t count = 0;
    std::array<std::uint8_t, 3> coded{};
    std::string name; // 5
    char face[4] = {};
};

template <typename V, lv::RecordOf<Sample> R> void visit_fields(V& v, R& s) {
    v.u8(s.flag);
    v.u16(s.width);
    v.i16(s.offset);
    v.u32(s.colour);
    v.i32(s.count);
    v.bytes(s.coded);
    v.text(s.name, 5);
    v.text(s.face);
}

constexpr std::size_t kSampleSize = 1 + 2 + 2 + 4 + 4 + 3 + 5 + 4;

Sample Filled() {
    Sample s;
    s.flag = 0x81;
    s.width = 0x1234;
    s.offset = -2;
    s.colour = 0xA1B2C3D4;
    s.count = -300;
    s.coded = {7, 8, 9};
    s.name = "abcde"; // fills its field: stored without a NUL
    std::memcpy(s.face, "xy", 3);
    return s;
}

std::vector<std::uint8_t> Written(const Sample& s) {
    lv::ByteWriter w;
    lv::write_record(w, s);
    return w.buffer();
}

} // namespace

TEST(LeFields, WritesEachFieldLittleEndianInListOrder) {
    const std::vector<std::uint8_t> expected = {
        0x81, 0x34, 0x12, 0xFE, 0xFF, 0xD4, 0xC3, 0xB2, 0xA1, 0xD4, 0xFE, 0xFF, 0xFF,
        7,    8,    9,    'a',  'b',  'c',  'd',  'e',  'x',  'y',  0,    0};
    EXPECT_EQ(Written(Filled()), expected);
}

TEST(LeFields, ARecordReadBackIsWrittenToTheSameBytes) {
    const std::vector<std::uint8_t> bytes = Written(Filled());
    lv::ByteReader r(bytes);
    Sample s;
    ASSERT_TRUE(lv::read_record(r, s));
    EXPECT_EQ(r.position(), kSampleSize);
    EXPECT_EQ(s.count, -300);
    EXPECT_EQ(s.name, "abcde");
    EXPECT_STREQ(s.face, "xy");
    EXPECT_EQ(Written(s), bytes);
}

TEST(LeFields, ATruncatedRecordIsRefusedAndLeavesTheTargetAlone) {
    const std::vector<std::uint8_t> bytes = Written(Filled());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        lv::ByteReader r(std::span<const std::uint8_t>(bytes.data(), length));
        Sample s;
        s.count = 42;
        s.name = "kept";
        EXPECT_FALSE(lv::read_record(r, s));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(s.count, 42);
        EXPECT_EQ(s.name, "kept");
    }
}

TEST(LeFields, TextsInArraysStayTerminatedAndDropWhatFollowsTheirNul) {
    // A stored array without a NUL loses its last byte; bytes after a NUL are not written back.
    std::vector<std::uint8_t> bytes = Written(Filled());
    std::memcpy(bytes.data() + kSampleSize - 4, "wxyz", 4);
    lv::ByteReader r(bytes);
    Sample s;
    ASSERT_TRUE(lv::read_record(r, s));
    EXPECT_STREQ(s.face, "wxy");

    std::memcpy(s.face, "a\0b", 4);
    const std::vector<std::uint8_t> written = Written(s);
    EXPECT_EQ(std::vector<std::uint8_t>(written.end() - 4, written.end()),
              (std::vector<std::uint8_t>{'a', 0, 0, 0}));
}

TEST(LeFields, TextsLongerThanTheirFieldAreCutToIt) {
    Sample s = Filled();
    s.name = "abcdefgh";
    Sample back;
    const std::vector<std::uint8_t> bytes = Written(s);
    lv::ByteReader reader(bytes);
    ASSERT_TRUE(lv::read_record(reader, back));
    EXPECT_EQ(back.name, "abcde");
    s.name = "ab";
    const std::vector<std::uint8_t> shortName = Written(s);
    EXPECT_EQ(std::vector<std::uint8_t>(shortName.begin() + 16, shortName.begin() + 21),
              (std::vector<std::uint8_t>{'a', 'b', 0, 0, 0}));
}
