// The header check in front of the mixer: WAV and AIFF tracks whose format the decoder would
// divide by are refused, wherever the format chunk stands; all else passes on to the decoders.
#include "media/track_header.h"
#include "tests/platform/media/mci_test_support.h"
#include "tests/platform/media/tone_track.h"
#include "tests/support/scratch_dir.h"
#include "util/le_bytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using lv::media::track_header_sound;
using lvtest::ToneSpec;
using Bytes = std::vector<std::uint8_t>;

constexpr ToneSpec kTone{.milliseconds = 50};

ToneSpec Stating(const std::function<void(ToneSpec&)>& change) {
    ToneSpec spec = kTone;
    change(spec);
    return spec;
}

// Bytes put between the container header and the tone's own chunks.
Bytes Spliced(Bytes file, const Bytes& chunks) {
    file.insert(file.begin() + 12, chunks.begin(), chunks.end());
    return file;
}

Bytes Chunk(const char* tag, const Bytes& body, bool big_endian = false) {
    Bytes chunk(tag, tag + 4);
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
        chunk.push_back(static_cast<std::uint8_t>(size >> (big_endian ? 24 - 8 * i : 8 * i)));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A format chunk stating no channels, made from the tone's own (16 bytes from offset 12).
Bytes ZeroChannelFormatChunk() {
    const Bytes tone = lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_channels = 0; }));
    return Bytes(tone.begin() + 12, tone.begin() + 36);
}

TEST(TrackHeader, RefusesWhatTheDecoderWouldDivideByAndPassesEveryOtherFile) {
    const Bytes wav = lvtest::tone_wav_bytes(kTone);
    const Bytes aiff = lvtest::tone_aiff_bytes(kTone);
    Bytes wave_first = wav;
    std::copy_n("WAVE", 4, wave_first.begin());
    Bytes cut_format(wav.begin(), wav.begin() + 30);
    Bytes short_format = wav;
    short_format[16] = 14;
    Bytes cut_common(aiff.begin(), aiff.begin() + 24);
    Bytes negative_rate = aiff;
    negative_rate[28] |= 0x80;
    Bytes nan_rate = aiff;
    nan_rate[28] = 0x7f;
    nan_rate[29] = 0xff;
    // The decoder reads a second format chunk over the first.
    const Bytes bad_format = ZeroChannelFormatChunk();
    const Bytes second_format = Spliced(wav, Bytes(wav.begin() + 12, wav.begin() + 36));
    // An odd-sized chunk, then a bad format chunk that only a walk with (or without) the pad
    // byte after it finds: the other walk reads its length from the wrong bytes and leaves.
    const Bytes odd = Chunk("junk", {1, 2, 3});
    const Bytes behind_pad = Spliced(wav, odd + Bytes{0} + bad_format);
    const Bytes without_pad = Spliced(wav, odd + bad_format);

    const struct {
        const char* name;
        Bytes file;
        bool sound;
    } cases[] = {
        {"a WAV tone", wav, true},
        {"a stereo 8-bit WAV", lvtest::tone_wav_bytes(Stating([](ToneSpec& s) {
             s.channels = 2;
             s.stated_bits = 8;
         })),
         true},
        {"an AIFF tone", aiff, true},
        {"no channels", lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_channels = 0; })),
         false},
        {"256 channels (0 in the decoder's byte)",
         lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_channels = 256; })), false},
        {"nine channels",
         lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_channels = 9; })), false},
        {"no rate", lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_rate = 0; })), false},
        {"no block align",
         lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_block_align = 0; })), false},
        {"no bits", lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_bits = 0; })), false},
        {"magic WAVE instead of RIFF", wave_first, true},
        {"format chunk cut by the file's end", cut_format, false},
        {"format chunk shorter than a format", short_format, false},
        {"a good format chunk twice", second_format, true},
        {"a bad format chunk, then the good one", Spliced(wav, bad_format), false},
        {"a bad format behind an odd chunk's pad byte", behind_pad, false},
        {"a bad format right after an odd chunk", without_pad, false},
        {"an odd chunk, then the good format", Spliced(wav, odd + Bytes{0}), true},
        {"AIFF without channels",
         lvtest::tone_aiff_bytes(Stating([](ToneSpec& s) { s.stated_channels = 0; })), false},
        {"AIFF with 256 channels",
         lvtest::tone_aiff_bytes(Stating([](ToneSpec& s) { s.stated_channels = 256; })), false},
        {"AIFF without bits",
         lvtest::tone_aiff_bytes(Stating([](ToneSpec& s) { s.stated_bits = 0; })), false},
        {"AIFF at 0 Hz", lvtest::tone_aiff_bytes(Stating([](ToneSpec& s) { s.stated_rate = 0; })),
         false},
        {"AIFF at a negative rate", negative_rate, false},
        {"AIFF at a rate that is no number", nan_rate, false},
        {"AIFF common chunk cut by the file's end", cut_common, false},
        {"AIFF, a bad common chunk first", Spliced(aiff, Chunk("COMM", Bytes(18, 0), true)), false},
        {"empty file", {}, true},
        {"only the container tag", Bytes{'R', 'I', 'F', 'F'}, true},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 't', 'r', 'a', 'c', 'k'}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(track_header_sound(c.file), c.sound);
    }
}

// The decoder itself used to divide by zero on these (SIGFPE, the whole program gone): the
// device now refuses them as files it cannot play, and a good track still opens after them.
TEST(TrackHeader, TheDeviceRefusesAHostileTrackAsAnInvalidFileAndPlaysOn) {
    lvtest::ScratchDir dir;
    const struct {
        const char* name;
        Bytes bytes;
    } tracks[] = {
        {"silence.wav",
         lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_channels = 0; }))},
        {"wrapped.wav",
         lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_channels = 256; }))},
        {"silence.aif",
         lvtest::tone_aiff_bytes(Stating([](ToneSpec& s) { s.stated_channels = 0; }))},
        {"named.mp3", lvtest::tone_wav_bytes(Stating([](ToneSpec& s) { s.stated_channels = 0; }))},
    };
    for (const auto& track : tracks) {
        SCOPED_TRACE(track.name);
        const std::filesystem::path path = dir / track.name;
        lvtest::write_track_bytes(path, track.bytes);
        MCIDEVICEID id = 77;
        EXPECT_EQ(lvtest::open_track(path.string(), id), MCIERR_INVALID_FILE);
    }
    const std::filesystem::path good = dir / "good.aif";
    lvtest::write_track_bytes(good, lvtest::tone_aiff_bytes({.milliseconds = 300}));
    MCIDEVICEID id = 0;
    ASSERT_EQ(lvtest::open_track(good.string(), id), 0u);
    EXPECT_NEAR(static_cast<double>(lvtest::status_item(id, MCI_STATUS_LENGTH)), 300, 2);
    EXPECT_EQ(lvtest::play(id), 0u);
    EXPECT_EQ(lvtest::simple_command(id, MCI_CLOSE), 0u);
}

} // namespace
