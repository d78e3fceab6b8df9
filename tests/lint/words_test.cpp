#include "lint/words.h"

#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "engine/device/files.h"
#include "engine/scene/world.h"

namespace sixkeys {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A content file of its own, checked as lint checks every file.
class Words : public testing::Test {
 protected:
  Words() { Content().sources.push_back(folder_.path()); }
  ~Words() override { Content().sources.erase(Content().sources.end() - 1); }

  std::vector<std::string> Check(std::string_view text) {
    WriteFile(folder_.path() + "/probe.yaml", text);
    CheckWords("probe");
    return TakeErrors();
  }

 private:
  World world_;
  TemporaryFolder folder_;
};

// A narrow comma that the loader reads as the end of an item or a key, where Chinese words go on after it, is
// named with the file and line that it stands on.
TEST_F(Words, ANarrowCommaThatSplitsChineseWordsIsNamedWhereItStands) {
  const struct {
    std::string_view text;
    int line;
  } cases[] = {
      {"comments:\n  - [zuozuo, 哇,气场两米八！]\n", 2},
      // A pair broken over lines: its words would lose all after the comma.
      {"comments:\n  - [zuozuo, 哇,\n      气场两米八！]\n", 2},
      {"lines: [第一句,\n  第二句]\n", 1},
      // After a quoted item.
      {"comments:\n  - [zuozuo, \"哇\",气场两米八！]\n", 2},
      {"lines: [\"我的要求不多\",一共四十二条。, \"每条都有权重\"]\n", 1},
      {"lines: [\"我的要求不多\",\n  一共四十二条。]\n", 1},
      {"card: {text: 这里没有吃的,\n  尤其是第二个抽屉。}\n", 1},
      {"card: {text: \"这里没有吃的\",\n  尤其是第二个抽屉。}\n", 1},
  };
  for (const auto& [text, line] : cases)
    EXPECT_THAT(Check(text), ElementsAre(HasSubstr(fmt::format("/probe.yaml:{}: a narrow ','", line))))
        << text;
}

// A comma between items has a blank after it on its line, or a quoted item: those pass, and so does a name
// and its words, or a key given no value on purpose.
TEST_F(Words, ACommaBetweenItemsPasses) {
  for (const std::string_view text : {
           "tabs: [房间, 窗帘, 床]\n",
           "comments:\n  - [zuozuo,哇，气场两米八！]\n",
           "lines: [\"我的要求不多，\\n一共四十二条。\",\"每条都有权重\"]\n",
           "lines: [\"第一句\",\n  \"第二句\", 第三句]\n",
           "row: {Level: 1, LevelName: 1级 初来乍到, LevelNickname: 初来乍到的毛团,\n  Icon: puppy}\n",
           "button: {label: 领取,\n  close: ~}\n",
       })
    EXPECT_THAT(Check(text), IsEmpty()) << text;
}

}  // namespace
}  // namespace sixkeys
