#include "chapters/chapter07/party_pages.h"
#include "story/page_test.h"

namespace sixkeys {
namespace {

using Truths = PageTest;

// Over each truth's chat is the one who tells it; a target without a picture of its own keeps the page's.
TEST_F(Truths, EachTruthShowsItsTeller) {
  for (const auto& [target, picture] : {std::pair{2, "chapter07/party/telling_muzi"},
                                        {4, "chapter07/party/telling_yao"},
                                        {5, "chapter07/party/telling_lala"},
                                        {3, "chapter07/party/listening"}}) {
    const Ref<Node> host = Show("fill: true\n/Truth: {use: Chapter7/Truth}");
    host->Find<Strip_1_Truth>("Truth")->SetTargetAndType(target, 1);
    Step();
    EXPECT_EQ(host->Find<Image>("Truth/Card/Listening")->picture.path(), picture) << "target " << target;
    DestroyNow(host);
  }
}

}  // namespace
}  // namespace sixkeys
