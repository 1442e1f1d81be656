/*
 * Tests z85_encode on a known vector, all-zero and all-one words, empty input and a length that is
 * not a multiple of four. It also checks that each Builder gets a distinct invoke key.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "framework/builder.hpp"
#include "framework/z85.hpp"

using morquil::framework::z85_encode;

TEST(Z85, PublishedTestVector) {
    constexpr std::array<std::uint8_t, 8> bytes = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    EXPECT_EQ(z85_encode(bytes), "HelloWorld");
}

TEST(Z85, EdgeValuesAndLengths) {
    constexpr std::array<std::uint8_t, 4> zero = {0, 0, 0, 0};
    constexpr std::array<std::uint8_t, 4> ones = {0xFF, 0xFF, 0xFF, 0xFF};
    constexpr std::array<std::uint8_t, 3> odd = {1, 2, 3};
    EXPECT_EQ(z85_encode(zero), "00000");
    EXPECT_EQ(z85_encode(ones), "%nSc0");
    EXPECT_EQ(z85_encode(std::span<const std::uint8_t>{}), "");
    // Three bytes are not a whole group of four, so encoding yields no value instead of padding.
    EXPECT_FALSE(z85_encode(odd).has_value());
}

TEST(Z85, InvokeKeyIsTwentyCharactersAndFreshEachRun) {
    std::set<std::string> keys;
    for (int i = 0; i < 8; ++i) {
        auto builder = morquil::framework::Builder::create();
        ASSERT_TRUE(builder);
        EXPECT_EQ(builder->invoke_key().size(), 20u);
        keys.insert(builder->invoke_key());
    }
    // A set drops duplicates, so the size is 8 only if each run produced a new key.
    EXPECT_EQ(keys.size(), 8u);
}
