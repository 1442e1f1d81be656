/*
 * Checks parse_page_setup on page-size JSON. A4 must be accepted in either orientation and a
 * letter-size page must parse without counting as A4. Each text in a list of malformed or
 * out-of-range inputs must be refused.
 */
#include <gtest/gtest.h>

#include "framework/page_setup.hpp"

using namespace morquil::framework;

TEST(PageSetup, ReadsWhatThePageDeclares) {
    const auto report = parse_page_setup(R"({"width_mm":297,"height_mm":210,"margins_mm":[12,12,12,12]})");
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->landscape());
    EXPECT_TRUE(report->is_a4());
    EXPECT_DOUBLE_EQ(report->left_mm, 12);

    // The fourth margins entry is the one that lands in left_mm: 14.5 here, while the other three
    // are 14.
    const auto followup = parse_page_setup(R"({"width_mm":210,"height_mm":297,"margins_mm":[14,14,14,14.5]})");
    ASSERT_TRUE(followup);
    EXPECT_FALSE(followup->landscape());
    EXPECT_TRUE(followup->is_a4());
    EXPECT_DOUBLE_EQ(followup->left_mm, 14.5);

    // 215.9 by 279.4 mm parses but is not A4, so is_a4 compares the sizes rather than accepting
    // any valid page.
    const auto letter = parse_page_setup(R"({"width_mm":215.9,"height_mm":279.4,"margins_mm":[0,0,0,0]})");
    ASSERT_TRUE(letter);
    EXPECT_FALSE(letter->is_a4());
}

TEST(PageSetup, RefusesAnythingElse) {
    // Each text breaks one rule: not JSON, not an object, a missing or non-numeric size, no
    // margins, three margins instead of four, a negative margin, a side too small or too large, or
    // 60 mm margins in the first and third places.
    for (const char* text : {
             "",
             "null",
             "[297,210]",
             R"({"width_mm":297,"margins_mm":[0,0,0,0]})",
             R"({"width_mm":"297","height_mm":210,"margins_mm":[0,0,0,0]})",
             R"({"width_mm":297,"height_mm":210})",
             R"({"width_mm":297,"height_mm":210,"margins_mm":[1,2,3]})",
             R"({"width_mm":297,"height_mm":210,"margins_mm":[1,2,3,-4]})",
             R"({"width_mm":10,"height_mm":210,"margins_mm":[0,0,0,0]})",
             R"({"width_mm":297,"height_mm":9000,"margins_mm":[0,0,0,0]})",
             R"({"width_mm":297,"height_mm":210,"margins_mm":[60,0,60,0]})",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_page_setup(text));
    }
}
