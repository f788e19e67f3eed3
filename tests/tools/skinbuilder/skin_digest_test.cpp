// The two skins the builder writes, pinned by the SHA-256 of their unpacked files: a change to
// the builder meant to leave the skins as they are fails here if it does not. The unpacked file
// is what the builder decides; the packing is the compressor's.
#include "skin/core/skin_format_version.h"
#include "tools/skinbuilder/default_skin.h"
#include "tools/skinbuilder/full_skin.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Sha256Hex(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    std::string hex;
    for (unsigned char byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

class BuiltSkins : public ::testing::Test {
protected:
    void TearDown() override { SkinFormatVersion.Reset(); }
};

TEST_F(BuiltSkins, KeepTheirDigests) {
    EXPECT_EQ(Sha256Hex(default_skin::Build().FileBytes()),
              "cdd7ab822f6755a20027162a62755318f07e3527ff0b9ed4ff13bc8f4e3895e1");
    EXPECT_EQ(Sha256Hex(full_skin::Build().FileBytes()),
              "6cc4a613f3b155ec465b269c4133ca231ee6548533d6df7bfff5d6f2af1d0ce2");
}

} // namespace
