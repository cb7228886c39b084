#include <gtest/gtest.h>

#include <limits>

#include "game/framework/StringExt.h"

namespace {

using tessel::OfferType;
using Velmora::StringExt;

struct NumberCase {
    const char* text;
    int expected;
};

TEST(StringExt, GetNumericPartJoinsTheDigits) {
    const NumberCase cases[] = {
        {"Level 12", 12},
        {"a1b2", 12},
        {"abc", 0},
        {"s25", 25},
        {"25s", 25},
        {"99999999999", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-5", 5},
        {"", 0},
        {"000123", 123},
        {"2.5k", 25},
        {"0", 0},
        {"00000000000000000007", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::GetNumericPart(c.text), c.expected) << c.text;
}

struct TextCase {
    const char* text;
    const char* expected;
};

TEST(StringExt, GetAlphabetPartJoinsTheLetters) {
    const TextCase cases[] = {
        {"s25", "s"}, {"123", ""}, {"a1B2c", "aBc"}, {"", ""}, {"p-1 0q", "pq"}};
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::GetAlphabetPart(c.text), c.expected) << c.text;
}

TEST(StringExt, GetASCIIValueSumsUtf16CodeUnits) {
    EXPECT_EQ(StringExt::GetASCIIValue("AB"), 131);
    EXPECT_EQ(StringExt::GetASCIIValue(""), 0);
    EXPECT_EQ(StringExt::GetASCIIValue("\xC3\xA9"), 0xE9);                     // e with acute
    EXPECT_EQ(StringExt::GetASCIIValue("\xF0\x9F\x98\x80"), 0xD83D + 0xDE00);  // outside the BMP
    EXPECT_EQ(StringExt::GetASCIIValue("\xFF"), 0xFFFD);                       // malformed byte
}

struct SplitCase {
    const char* text;
    const char* separator;
    std::vector<std::string> expected;
};

TEST(StringExt, SplitKeepsEmptyPieces) {
    const SplitCase cases[] = {
        {"a--b", "-", {"a", "", "b"}}, {"", "-", {""}},
        {"-", "-", {"", ""}},          {"a, b, c", ", ", {"a", "b", "c"}},
        {"abc", "", {"abc"}},          {"m-s-c-t", "-", {"m", "s", "c", "t"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::Split(c.text, c.separator), c.expected) << c.text;
    }
    EXPECT_EQ(StringExt::GetRemoteLevelOrderAsString("t-x-"),
              (std::vector<std::string>{"t", "x", ""}));
}

TEST(StringExt, IsNullOrEmpty) {
    const char* missing = nullptr;
    EXPECT_TRUE(StringExt::IsNullOrEmpty(missing));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExt::IsNullOrEmpty("a"));
}

struct FunnelCase {
    const char* text;
    std::vector<OfferType> expected;
};

TEST(StringExt, GetOfferFunnelMapsEveryPiece) {
    const FunnelCase cases[] = {
        {"m-s-c-t",
         {OfferType::IncomeBoost, OfferType::IncrementSpeed, OfferType::UpgradeCropsOffer,
          OfferType::TriangleOffer}},
        {"t-x-", {OfferType::TriangleOffer, OfferType::IncrementSpeed, OfferType::IncrementSpeed}},
        {"", {OfferType::IncrementSpeed}},
        {"D-M", {OfferType::DiscardOffer, OfferType::IncomeBoost}},
        {"mm-o- m",
         {OfferType::IncrementSpeed, OfferType::IncrementSpeed, OfferType::IncrementSpeed}},
        {"--", {OfferType::IncrementSpeed, OfferType::IncrementSpeed, OfferType::IncrementSpeed}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::GetOfferFunnel(c.text), c.expected) << c.text;
}

struct FloatCase {
    const char* text;
    std::optional<float> expected;
};

TEST(StringExt, ParseInvariantFloat) {
    const FloatCase cases[] = {
        {".9", 0.9f},          {"90.5", 90.5f},       {" 2 ", 2.0f},
        {"-1.5", -1.5f},       {"+3", 3.0f},          {"1e2", 100.0f},
        {"5.", 5.0f},          {"2.5E-1", 0.25f},     {"90,5", std::nullopt},
        {"", std::nullopt},    {".", std::nullopt},   {"abc", std::nullopt},
        {"1e", std::nullopt},  {"inf", std::nullopt}, {"1e39", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::ParseInvariantFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
