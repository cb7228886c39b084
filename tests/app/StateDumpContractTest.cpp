// The state dump of a played game has exactly the keys docs/state-dump.md lists, in its order,
// and exactly the interface names it lists: the page is the contract scripts are written to.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page's section that starts with the heading `title`, up to the next heading of its level.
std::string Section(const std::string& page, const std::string& title) {
    std::size_t at = page.find("\n" + title + "\n");
    if (at == std::string::npos)
        return std::string();
    std::size_t end = page.find("\n## ", at + title.size() + 1);
    return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The listing of the keys: the code block of "## Keys" without its `//` notes.
Json ListedKeys(const std::string& page) {
    std::string section = Section(page, "## Keys");
    std::size_t open = section.find("```\n");
    std::size_t close = section.find("\n```", open + 4);
    if (open == std::string::npos || close == std::string::npos)
        return Json();
    std::istringstream lines(section.substr(open + 4, close - open - 4));
    std::string json, line;
    while (std::getline(lines, line))
        json += line.substr(0, line.find("//")) + "\n";
    return Json::parse(json, nullptr, false);
}

// The names in backticks of the "## Names under `"ui"`" section's list.
std::vector<std::string> ListedNames(const std::string& page) {
    std::string section = Section(page, "## Names under `\"ui\"`");
    std::vector<std::string> names;
    std::istringstream lines(section);
    std::string line;
    bool inList = false;
    while (std::getline(lines, line)) {
        if (line.rfind("- ", 0) == 0)
            inList = true;
        if (!inList)
            continue;
        std::size_t colon = line.find(':');
        std::size_t from = line.rfind("- ", 0) == 0 && colon != std::string::npos ? colon : 0;
        for (std::size_t a = line.find('`', from); a != std::string::npos;
             a = line.find('`', a + 1)) {
            std::size_t b = line.find('`', a + 1);
            if (b == std::string::npos)
                break;
            names.push_back(line.substr(a + 1, b - a - 1));
            a = b;
        }
    }
    return names;
}

std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Every object of `dumped` has the keys, in the order, of the same place in `listed`; every entry
// of an array has those of the listing's one entry. Values the listing shows as null or as a
// plain value are not looked into.
void ExpectSameKeys(const Json& dumped, const Json& listed, const std::string& where) {
    if (listed.is_object() && dumped.is_object()) {
        EXPECT_EQ(KeysOf(dumped), KeysOf(listed)) << where;
        for (auto it = listed.begin(); it != listed.end(); ++it) {
            if (dumped.contains(it.key()))
                ExpectSameKeys(dumped[it.key()], it.value(), where + "." + it.key());
        }
    } else if (listed.is_array() && dumped.is_array() && !listed.empty()) {
        for (std::size_t i = 0; i < dumped.size(); ++i)
            ExpectSameKeys(dumped[i], listed[0], where + "[" + std::to_string(i) + "]");
    }
}

// Plays the headless demo (the lessons, a new ring, the mill at work) and dumps its end.
Json PlayedGame(const testing_support::TempDir& folder) {
    std::string state = folder.str() + "/state.json";
    std::string command = "cd '" + folder.str() + "' && XDG_DATA_HOME='" + folder.str() +
                          "/xdg' DISPLAY= WAYLAND_DISPLAY= '" + TESSEL_EXECUTABLE +
                          "' --headless --seed 1 --data-dir data --script '" + TESSEL_SOURCE_DIR +
                          "/scripts/demo-session.txt' --dump-state state.json >/dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return Json::parse(std::ifstream(state), nullptr, false);
}

TEST(StateDumpContractTest, APlayedGamesDumpHasExactlyTheKeysAndNamesThePageLists) {
    std::string page = ReadFile(std::string(TESSEL_SOURCE_DIR) + "/docs/state-dump.md");
    Json listed = ListedKeys(page);
    ASSERT_TRUE(listed.is_object()) << "the listing of docs/state-dump.md is JSON";
    testing_support::TempDir folder;
    Json dump = PlayedGame(folder);
    ASSERT_TRUE(dump.is_object());

    // Everything but the interface, whose entries are checked by name below.
    Json listedUi = listed["ui"];
    Json dumpedUi = dump["ui"];
    listed["ui"] = Json::object();
    dump["ui"] = Json::object();
    ExpectSameKeys(dump, listed, "dump");
    ASSERT_FALSE(dump["islands"][0]["pieces"].empty()) << "the demo places pieces";

    std::set<std::string> names;
    std::vector<std::string> patterns;  // "FieldBuyButton_<Plant>": a prefix
    for (const std::string& name : ListedNames(page)) {
        std::size_t angle = name.find('<');
        if (angle != std::string::npos)
            patterns.push_back(name.substr(0, angle));
        else
            names.insert(name);
    }
    ASSERT_TRUE(names.count("OfferPanelState") != 0 && names.count("MoneyText") != 0)
        << "the page lists the interface's names";
    std::set<std::string> seen;
    for (auto it = dumpedUi.begin(); it != dumpedUi.end(); ++it) {
        std::string name = it.key();
        if (std::size_t copy = name.find(" ("); copy != std::string::npos)
            name = name.substr(0, copy);
        bool matches = names.count(name) != 0;
        for (const std::string& prefix : patterns)
            matches = matches || name.rfind(prefix, 0) == 0;
        EXPECT_TRUE(matches) << "\"" << it.key() << "\" is dumped but not listed";
        seen.insert(name);
        if (listedUi.contains(name)) {
            ExpectSameKeys(it.value(), listedUi[name], "ui." + name);
            continue;
        }
        // An ordinary element: visible, interactable, text when it shows one, labels when a
        // button shows several, screen and rect (the shop's buttons on its table too).
        std::vector<std::string> keys = KeysOf(it.value());
        std::vector<std::string> expected = {"visible", "interactable", "screen", "rect"};
        if (it.value().contains("text"))
            expected.insert(expected.end() - 2, "text");
        if (it.value().contains("labels")) {
            expected.insert(expected.end() - 2, "labels");
            EXPECT_TRUE(it.value()["labels"].is_object()) << "ui." << it.key();
        }
        EXPECT_EQ(keys, expected) << "ui." << it.key();
    }
    for (const std::string& name : names)
        EXPECT_TRUE(seen.count(name) != 0) << "\"" << name << "\" is listed but not dumped";
}

}  // namespace
