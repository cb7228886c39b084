/*
 * Gives app::DescribeRun pairs of state dumps, one from the start and one from the end of a run,
 * and compares the whole summary line.
 */
#include <gtest/gtest.h>

#include "app/RunSummary.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(RunSummaryTest, SaysWhatTheRunDidToTheFarm) {
    struct Case {
        const char* start;
        const char* end;
        const char* summary;
    };
    // In the fourth case the pieces are added up over the islands, 2 + 1 = 3, and just the areas
    // in state "open" count, so "purchasable", "closed" and "last" leave the areas at 1 -> 2. Its
    // islands have no "purchased" key and still count. In the third case money is missing from the
    // end dump, so the summary leaves money out.
    const Case cases[] = {
        {"{}", "{}", ""},
        {R"({"gameStarted": false, "money": 0})", R"({"gameStarted": true, "money": 35})",
         "game started; money 0 -> 35"},
        {R"({"money": 10})", R"({"gameStarted": false})", "game not started"},
        {R"({"money": 0, "islands": [{"type": 0, "pieces": [],
                                      "areas": [{"state": "open"}, {"state": "purchasable"}]}]})",
         R"({"money": 5, "islands": [{"type": 0, "pieces": [{}, {}],
                                      "areas": [{"state": "open"}, {"state": "open"}]},
                                     {"type": 1, "pieces": [{}],
                                      "areas": [{"state": "closed"}, {"state": "last"}]}]})",
         "money 0 -> 5; pieces on the farm 0 -> 3; areas open 1 -> 2"},
        // Islands not yet bought do not count.
        {R"({"islands": [{"purchased": true, "areas": [{"state": "open"}]},
                         {"purchased": false, "areas": [{"state": "open"}]}]})",
         R"({"islands": [{"purchased": true, "areas": [{"state": "open"}, {"state": "open"}]},
                         {"purchased": false, "areas": [{"state": "open"}]}]})",
         "areas open 1 -> 2"},
        // Islands dumped without their pieces or areas yet say nothing about them.
        {R"({"islands": [{"type": 0}]})", R"({"islands": [{"type": 0}]})", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::DescribeRun(Json::parse(c.start), Json::parse(c.end)), c.summary) << c.end;
}

}  // namespace
