// The path rules every folder comparison of the program goes through, with double-byte names whose
// trail byte is a backslash (表 = 95 5C, ソ = 83 5C) or a letter (ア = 83 41, ａ = 82 81).
#include <gtest/gtest.h>

#include <string>

#include "common/Path.h"

namespace {

TEST(Path, ParentFolderKeepsDriveRootsAndNeverCutsACharacter) {
    const struct {
        const char* path;
        bool ok;
        const char* parent;
    } rows[] = {
        {"C:\\a\\b", true, "C:\\a"},
        {"C:\\Corvane", true, "C:\\"},
        {"C:\\表\\ソ", true, "C:\\表"},  // the trail bytes 5C are no separators
        {"C:\\表ソ", true, "C:\\"},
        {"\\\\server\\share\\x", true, "\\\\server\\share"},
        {"CVNRecent.lst", false, ""},
        {"\\CVNRecent.lst", false, ""},
        {"表", false, ""},
        {"", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        char parent[MAX_PATH] = "preset";
        EXPECT_EQ(row.ok, ParentFolder(row.path, parent));
        EXPECT_STREQ(row.parent, parent);
    }
}

TEST(Path, SameAndInsideFoldSingleByteLettersOnlyAndRespectFolderBoundaries) {
    const struct {
        const char* a;
        const char* b;
        bool same;
        bool inside;  // a inside b
    } rows[] = {
        {"C:\\Program Files\\Corvane", "c:\\PROGRAM FILES\\corvane", true, false},
        {"C:\\アＡ", "C:\\アａ", false, false},  // full-width letters are compared as stored
        {"C:\\ア", "C:\\a", false, false},       // a trail byte 41 is no letter A
        {"C:\\表", "C:\\表", true, false},
        {"C:\\PROGRA~1\\CORVANE2\\x.dll", "C:\\PROGRA~1\\CORVANE", false, false},
        {"C:\\PROGRA~1\\Corvane\\x.dll", "C:\\progra~1\\CORVANE", false, true},
        {"C:\\表\\x", "C:\\表", false, true},
        {"C:\\表ソ", "C:\\表", false, false},  // 表ソ is another folder, though its bytes begin alike
        {"C:\\x", "C:\\", false, true},
        {"C:\\x", "", false, false},
        {"C:\\Corvane", "C:\\Corvane\\", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " | " + row.b);
        EXPECT_EQ(row.same, SamePath(row.a, row.b));
        EXPECT_EQ(row.same, SamePath(row.b, row.a));
        EXPECT_EQ(row.inside, IsInsideFolder(row.a, row.b));
    }
}

}  // namespace
