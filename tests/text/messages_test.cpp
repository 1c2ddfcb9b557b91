// Every Japanese text is kept as Shift-JIS bytes; decoding each one must give
// back the text as the program is meant to write it.
#include "text/messages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// CP932 bytes to UTF-8; false when the bytes are not valid CP932.
bool DecodeCp932(const std::string& in, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buf(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buf.data();
  size_t dstLeft = buf.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || srcLeft != 0) return false;
  out.assign(buf.data(), dst);
  return true;
}

struct Expected {
  const char* name;
  const char* bytes;
  const char* utf8;
};

#define ENTRY(k, text) {#k, msg::k, text}
const Expected kJapanese[] = {
    ENTRY(kNodeAryCreated, "\tCNodeAryクラスの生成 : IDとサイズを引数とするコンストラクタ"),
    ENTRY(kNodeAryDestroyed, "\tCNodeAryクラスの破壊"),
    ENTRY(kSubVecCreated, "\tCSubVecクラスの生成　　サイズを引数とするコンストラクタ"),
    ENTRY(kSubVecDestroyed, "\tCSubVecクラスの破壊"),
    ENTRY(kNodeArySetCreated, "\tCNodeArySetクラスの生成"),
    ENTRY(kNodeArySetDestroyed, "\tCNodeArySetクラスの破壊"),
    ENTRY(kIdNaReassigned, "\tID_NAの割り当てあり "),
    ENTRY(kIdNaAssigned, "\tID_NAの割り当てなし : "),
    ENTRY(kElemAryDestroyed, "\tCElemAryクラスの破壊"),
    ENTRY(kElemArySetCreated, "\tCElemArySetクラスの生成"),
    ENTRY(kElemArySetDestroyed, "\tCElemArySetクラスの破壊"),
    ENTRY(kIdEaReassigned, "\tID_EAの割り当てあり "),
    ENTRY(kIdEaAssigned, "\tID_EAの割り当てなし "),
    ENTRY(kNodeAryNameFormat, "節点配列%d"),
    ENTRY(kEdgeAryNameFormat, "２次元辺要素配列%d"),
    ENTRY(kTriAryNameFormat, "２次元３角形要素配列%d"),
    ENTRY(kCoordSegName, "座標"),
    ENTRY(kValueSegName, "温度"),
    ENTRY(kErrNumberTooLarge, "double値で表現できる値を超えました."),
    ENTRY(kErrUnknownOperand, "次のオペランドを解釈できませんでした:"),
    ENTRY(kErrUnexpectedReserved, "予期しない予約Operand"),
    ENTRY(kFixedKeySet, "固定値キーの設定 : "),
    ENTRY(kSegmentKeySet, "節点セグメントキーの設定 : "),
};
#undef ENTRY

TEST(Messages, JapaneseTextsDecodeFromShiftJis) {
  for (const Expected& e : kJapanese) {
    std::string decoded;
    ASSERT_TRUE(DecodeCp932(e.bytes, decoded)) << e.name << " is not valid CP932";
    EXPECT_EQ(decoded, e.utf8) << e.name;
  }
}

// The table above must name every constant that holds non-ASCII bytes, so a
// Japanese text added later cannot go unchecked.
TEST(Messages, EveryJapaneseConstantIsChecked) {
  std::ifstream in(TV_MESSAGES_HEADER);
  ASSERT_TRUE(in) << "cannot read " << TV_MESSAGES_HEADER;
  std::stringstream source;
  source << in.rdbuf();
  const std::string text = source.str();

  std::map<std::string, bool> listed;
  for (const Expected& e : kJapanese) listed[e.name] = true;

  const std::string decl = "inline constexpr char ";
  int found = 0;
  for (size_t at = text.find(decl); at != std::string::npos; at = text.find(decl, at + 1)) {
    ++found;
    const size_t nameStart = at + decl.size();
    const std::string name = text.substr(nameStart, text.find('[', nameStart) - nameStart);
    // The literal runs from the first quote to the next one not escaped.
    size_t p = text.find('"', nameStart) + 1;
    bool highBytes = false;
    for (; p < text.size() && text[p] != '"'; ++p) {
      if (text[p] & 0x80) highBytes = true;
      if (text[p] != '\\') continue;
      ++p;
      if (text[p] == 'x' && std::string("89abcdefABCDEF").find(text[p + 1]) != std::string::npos) highBytes = true;
    }
    if (highBytes) {
      EXPECT_TRUE(listed.count(name)) << name << " holds Japanese but is not checked here";
    }
  }
  EXPECT_GT(found, 0) << "no constants parsed from " << TV_MESSAGES_HEADER;
}

}  // namespace
