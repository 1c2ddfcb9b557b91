// The converter on pieces as a pipe cuts them: each piece gives the text
// of the characters it completes, at once; a character cut in two waits for
// its second byte; a byte that starts no character becomes U+FFFD alone.
#include "launch/shift_jis_to_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::vector<std::string> pieces;
  std::vector<std::string> out;  // what each piece gives
  std::string finish;            // what the end of the stream gives
};

TEST(ShiftJisToUtf8, PiecesGiveTheirCompleteCharactersAtOnce) {
  const Case cases[] = {
      {"ASCII, backslash and tilde as they are (not yen and overline)",
       {"Enter GUI Loop \n", "a\\b~\t\n"}, {"Enter GUI Loop \n", "a\\b~\t\n"}, ""},
      {"a two-byte character cut between two reads",
       {"\tCNodeAry\x83", "\x4e\x83\x89\x83\x58\n"}, {"\tCNodeAry", "クラス\n"}, ""},
      {"a character cut after every byte", {"\x90", "\xdf", "\x93", "\x5f"}, {"", "節", "", "点"}, ""},
      {"half-width katakana are one byte each", {"\xb1", "\xdd\xc4\n"}, {"ｱ", "ﾝﾄ\n"}, ""},
      {"a byte that starts no character", {"a\x80" "b\xfd\n"}, {"a\uFFFDb\uFFFD\n"}, ""},
      {"a lead byte before a line end: the line end stays",
       {"x\x81\ny\x81", "\nz"}, {"x\uFFFD\ny", "\uFFFD\nz"}, ""},
      {"an unassigned code: its lead byte goes, the second byte is read again",
       {"\x85\x40\x82\xa0"}, {"\uFFFD@あ"}, ""},
      {"a character cut off by the end of the stream", {"ok\x83"}, {"ok"}, "\uFFFD"},
      {"NUL bytes pass", {std::string("a\0b", 3)}, {std::string("a\0b", 3)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShiftJisToUtf8 converter;
    ASSERT_EQ(c.pieces.size(), c.out.size());
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_EQ(converter.Convert(c.pieces[i]), c.out[i]) << "piece " << i;
    }
    EXPECT_EQ(converter.Finish(), c.finish);
  }
}

}  // namespace
