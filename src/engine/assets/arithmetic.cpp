/*
 * Works out an arithmetic expression by recursive descent. Whole calls Sum, Sum calls Product and
 * Product calls Factor, which returns to Sum for brackets, so that `2 + 3 * 4` gives 14. They all
 * eat from the front of the shared `rest_`, so the order of the calls is the order of the text.
 */
#include <cmath>

#include "engine/assets/directives.h"
#include "engine/base/geometry.h"
#include "engine/base/strings.h"

namespace sixkeys {
namespace {

class Calculator {
 public:
  Calculator(std::string_view text, const Scope& scope, const Value& at)
      : rest_(text), scope_(scope), at_(at) {}

  double Whole() {
    // The limit on length also bounds how deep brackets and minus signs can nest the calls. NAN,
    // like the result of 1 / 0, fails the isfinite test and is rejected.
    const double result = rest_.size() < kLongest ? Sum() : NAN;
    if (!Trim(rest_).empty() || !std::isfinite(result)) Reject();
    return result;
  }

 private:
  static constexpr size_t kLongest = 400;

  [[noreturn]] void Reject() const { at_.Reject(fmt::format("cannot calculate this, near '{}'", rest_)); }

  bool Take(char symbol) {
    rest_ = Trim(rest_);
    if (!rest_.starts_with(symbol)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  double Sum() {
    for (double sum = Product();;) {
      if (Take('+'))
        sum += Product();
      else if (Take('-'))
        sum -= Product();
      else
        return sum;
    }
  }

  double Product() {
    for (double product = Factor();;) {
      if (Take('*'))
        product *= Factor();
      else if (Take('/'))
        product /= Factor();
      else if (Take('%'))
        product = std::fmod(product, Factor());
      else
        return product;
    }
  }

  double Factor() {
    if (Take('-')) return -Factor();
    if (Take('(')) {
      const double inner = Sum();
      if (!Take(')')) Reject();
      return inner;
    }
    Take('$');
    // A minus ends a word, so `a-b` is a subtraction and not a name.
    const std::string_view word = rest_.substr(0, rest_.find_first_of("+-*/%() "));
    if (word.empty()) Reject();
    rest_.remove_prefix(word.size());
    // A function takes one Factor, so `sin 30 + 1` is 1.5 and not the sine of 31.
    if (word == "sin") return std::sin(Factor() * kRadiansPerDegree);
    if (word == "cos") return std::cos(Factor() * kRadiansPerDegree);
    if (word == "floor") return std::floor(Factor());
    if (const auto number = ParseNumber(word)) return *number;
    return scope_.Lookup(word, at_).AsNumber();
  }

  std::string_view rest_;
  const Scope& scope_;
  const Value& at_;
};

}  // namespace

double Calculate(std::string_view expression, const Scope& scope, const Value& at) {
  return Calculator(expression, scope, at).Whole();
}

}  // namespace sixkeys
