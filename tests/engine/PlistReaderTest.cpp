/*
 * Checks that PlistReader::parse turns XML property lists into a tree of PlistValue nodes, and
 * that it refuses malformed ones. Good input is read back through key order, typed lookups with
 * fallbacks and array items. Bad input must give a false result and a non-empty error string. Each
 * document is built with plist(), so the XML declaration and root element are shared and only the
 * body varies.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/formats/PlistReader.h"

namespace engine {
namespace {

// Wraps a body in the XML declaration and a plist root element; plist("") gives a root with no
// value, which is one of the refused cases.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PlistReaderTest, ReadsNestedContainersAndScalarsInOrder) {
    std::string error;
    const auto root = PlistReader::parse(
        plist("<dict><key>name</key><string>煙</string><key>rate</key><real>2.5</real>"
              "<key>count</key><integer>-3</integer><key>on</key><true/><key>off</key><false/>"
              "<key>list</key><array><integer>1</integer><dict/><string>7.5</string></array></dict>"),
        error);
    ASSERT_TRUE(root) << error;
    ASSERT_TRUE(root->isDictionary());
    // getKeys keeps document order, not sorted order.
    EXPECT_EQ(root->getKeys(), (std::vector<std::string>{"name", "rate", "count", "on", "off", "list"}));
    EXPECT_EQ(root->stringForKey("name"), "煙");
    EXPECT_DOUBLE_EQ(root->numberForKey("rate"), 2.5);
    // An <integer> element reads back as a double through numberForKey.
    EXPECT_DOUBLE_EQ(root->numberForKey("count"), -3.0);
    EXPECT_TRUE(root->boolForKey("on"));
    // The fallback of true shows that the false comes from the document and not from the default.
    EXPECT_FALSE(root->boolForKey("off", true));
    EXPECT_DOUBLE_EQ(root->numberForKey("missing", 9.0), 9.0);

    const PlistValue* list = root->find("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 3U);
    EXPECT_TRUE(list->getItems()[1].isDictionary());
    // Designer files sometimes write numbers as strings.
    EXPECT_DOUBLE_EQ(list->getItems()[2].asNumber(), 7.5);
}

TEST(PlistReaderTest, NonNumericTextGivesTheFallback) {
    std::string error;
    // Text that is not a number, an empty <real> and 1e999, which overflows a double, must each
    // give the caller's fallback of -1.
    const auto root = PlistReader::parse(plist("<dict><key>a</key><string>abc</string><key>b</key><real></real>"
                                               "<key>c</key><real>1e999</real></dict>"),
                                         error);
    ASSERT_TRUE(root) << error;
    for (const char* key : {"a", "b", "c"}) EXPECT_DOUBLE_EQ(root->numberForKey(key, -1.0), -1.0) << key;
}

TEST(PlistReaderTest, RefusesMalformedDocuments) {
    std::string deep;
    // Each loop runs MAX_DEPTH + 2 times, so the arrays nest past MAX_DEPTH even before the plist
    // root is counted.
    for (int i = 0; i <= PlistReader::MAX_DEPTH + 1; ++i) deep += "<array>";
    for (int i = 0; i <= PlistReader::MAX_DEPTH + 1; ++i) deep += "</array>";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not XML", "<plist><dict>"},
        {"no plist root", "<dict><key>a</key><true/></dict>"},
        {"empty plist", plist("")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"unknown element", plist("<dict><key>a</key><blob/></dict>")},
        {"nested too deeply", plist(deep)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PlistReader::parse(c.text, error)) << c.name;
        // A refusal must also say why.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace engine
