// OutputFile on Windows, run under Wine: a file is replaced whole or not at
// all, what is no disk file is written in place, and names are UTF-8.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "snap/output/replace_file.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool Write(OutputFile& file, const std::string& text) {
  return file.Write(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The names in a folder, through Win32: std::filesystem lists no folder
// named with the \\?\ prefix (it lists the working folder instead).
std::vector<std::wstring> Entries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0)
      names.push_back(found.cFileName);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

// Removes a tree of any depth (std::filesystem stops at MAX_PATH).
void RemoveTreeOf(const std::wstring& path) {
  for (const std::wstring& name : Entries(path)) {
    const std::wstring inner = path + L"\\" + name;
    const DWORD attributes = GetFileAttributesW(inner.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      RemoveTreeOf(inner);
    } else {
      DeleteFileW(inner.c_str());
    }
  }
  RemoveDirectoryW(path.c_str());
}

void RemoveTree(const fs::path& path) { RemoveTreeOf(L"\\\\?\\" + fs::absolute(path).wstring()); }

// A folder of the test's own, removed afterwards.
class ReplaceFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tvq-replace-" + std::to_string(GetCurrentProcessId()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    RemoveTree(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { RemoveTree(dir_); }

  // The names in the folder, the temporary files included.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Utf8(const fs::path& path) const { return path.u8string(); }

  fs::path dir_;
};

TEST_F(ReplaceFileTest, ReplacesWholeOnlyAtCommit) {
  const fs::path target = dir_ / "out.png";
  Put(target, "old bytes");
  OutputFile file;
  ASSERT_TRUE(file.Open(Utf8(target))) << file.error();
  // Larger than the buffer, so that bytes reach the temporary before Commit.
  const std::string bytes(200 * 1024, 'n');
  ASSERT_TRUE(Write(file, bytes));
  EXPECT_EQ(Read(target), "old bytes") << "the old file stays until the commit";
  const std::vector<std::string> during = Names();
  ASSERT_EQ(during.size(), 2u);
  EXPECT_EQ(during[0].rfind(".tvq-", 0), 0u) << during[0];
  ASSERT_TRUE(file.Commit()) << file.error();
  EXPECT_EQ(Read(target), bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"out.png"});
}

TEST_F(ReplaceFileTest, AbandonedOrFailedLeavesTheOldFile) {
  const fs::path target = dir_ / "out.png";
  Put(target, "old bytes");
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(Utf8(target))) << file.error();
    ASSERT_TRUE(Write(file, "new bytes"));
  }  // never committed
  EXPECT_EQ(Read(target), "old bytes");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.png"});

  // The target held open without leave to delete it: the move fails.
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  OutputFile file;
  ASSERT_TRUE(file.Open(Utf8(target))) << file.error();
  ASSERT_TRUE(Write(file, "new bytes"));
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(file.error().empty());
  CloseHandle(held);
  EXPECT_EQ(Read(target), "old bytes");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.png"}) << "no temporary file left";
}

TEST_F(ReplaceFileTest, DevicesAreWrittenInPlace) {
  // Relative to the working folder, where no temporary may appear.
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  for (const char* device : {"NUL", "nul"}) {
    OutputFile file;
    ASSERT_TRUE(file.Open(device)) << device << ": " << file.error();
    EXPECT_TRUE(Write(file, std::string(100 * 1024, 'x')));
    EXPECT_TRUE(file.Commit()) << file.error();
    EXPECT_TRUE(Names().empty()) << device;
  }
  fs::current_path(saved);
}

TEST_F(ReplaceFileTest, NonAsciiNames) {
  // Latin, Japanese and a character beyond the 16-bit plane.
  const std::string name = "bild-\xc3\xbc-\xe7\x94\xbb\xe5\x83\x8f-\xf0\x9f\x98\x80.png";
  const fs::path target = dir_ / fs::u8path(name);
  for (const char* text : {"first", "second"}) {
    OutputFile file;
    ASSERT_TRUE(file.Open(Utf8(dir_) + "\\" + name)) << file.error();
    ASSERT_TRUE(Write(file, text));
    ASSERT_TRUE(file.Commit()) << file.error();
    EXPECT_EQ(Read(target), text);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{name});
}

TEST_F(ReplaceFileTest, PathsPastMaxPathAreMadeAndReplaced) {
  // Folders of 100 letters until the file's full path passes MAX_PATH.
  std::wstring folder = L"\\\\?\\" + fs::absolute(dir_).wstring();
  for (wchar_t letter = L'a'; folder.size() < MAX_PATH + 40; ++letter) {
    folder += L"\\" + std::wstring(100, letter);
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
  }
  const std::wstring target = folder + L"\\out.png";
  // As the user names it: without the prefix.
  const std::string path = Utf8(fs::path(target.substr(4)));
  for (const char* text : {"first", "second"}) {
    OutputFile file;
    ASSERT_TRUE(file.Open(path)) << text << ": " << file.error();
    ASSERT_TRUE(Write(file, text));
    ASSERT_TRUE(file.Commit()) << text << ": " << file.error();
    EXPECT_EQ(Read(fs::path(target)), text);
  }
  EXPECT_EQ(Entries(folder), std::vector<std::wstring>{L"out.png"}) << "no temporary file left";
}

TEST_F(ReplaceFileTest, ErrorsChangeNothing) {
  struct Case {
    std::string path;
    std::string error;
  };
  fs::create_directory(dir_ / "folder");
  const std::vector<Case> cases = {
      {Utf8(dir_ / "folder"), "Is a directory"},
      {Utf8(dir_ / "missing" / "out.png"), "No such file or directory"},
      {Utf8(dir_) + "\\bad\xff.png", std::strerror(EILSEQ)},
      {Utf8(dir_ / (std::string(252, 'n') + ".png")), "File name too long"},
  };
  for (const Case& c : cases) {
    OutputFile file;
    EXPECT_FALSE(file.Open(c.path)) << c.path;
    EXPECT_EQ(file.error(), c.error) << c.path;
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
}

TEST_F(ReplaceFileTest, SymbolicLinkStaysALink) {
  const fs::path real = dir_ / "real.png";
  const fs::path link = dir_ / "link.png";
  Put(real, "old bytes");
  // A link needs a privilege on Windows; Wine 8 makes none and says it did
  // (snap_test.py follows Wine's own, a Linux link, instead).
  const auto isLink = [&link] {
    const DWORD attributes = GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  };
  if (!CreateSymbolicLinkW(link.c_str(), real.c_str(), 0) || !isLink()) GTEST_SKIP() << "no symbolic link made";
  OutputFile file;
  ASSERT_TRUE(file.Open(Utf8(link))) << file.error();
  ASSERT_TRUE(Write(file, "new bytes"));
  ASSERT_TRUE(file.Commit()) << file.error();
  EXPECT_TRUE(isLink());
  EXPECT_EQ(Read(real), "new bytes");
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.png", "real.png"}));
}

}  // namespace
