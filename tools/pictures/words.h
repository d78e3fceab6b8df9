// The one-line notation of recipes: a name, then flags and settings in any order, as in
// "props/cake x=0.3 flip". Readers take out the words they know; a word left over is a mistake.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pictures/drawing.h"

namespace pictures {

class Words {
 public:
  explicit Words(const std::string& line);

  std::string TakeName();
  bool TakeFlag(const std::string& flag);
  std::optional<std::string> TakeText(const std::string& key);
  std::optional<double> TakeNumber(const std::string& key);
  // `usual` is the value of a key given as a bare flag.
  std::optional<std::string> TakeText(const std::string& key, const std::string& usual);
  // opacity=, blur, grey, tint= and silhouette.
  Effects TakeEffects(double usual_blur = 0);

  // The first word that `known` accepts.
  template <class Known>
  std::optional<std::string> TakeIf(Known known) {
    for (const std::string& word : words_) {
      if (!known(word)) continue;
      std::string taken = word;
      TakeFlag(taken);
      return taken;
    }
    return std::nullopt;
  }

  void ExpectNoMore() const;

 private:
  std::string line_;
  std::vector<std::string> words_;
};

}  // namespace pictures
