/*
 * Fills the table of properties through which tweens and animators read and write scene objects as
 * Amounts. A caller first asks a property for its holder, then passes that same holder to read and
 * write, which cast it without a check in most properties. Templates build the entries from a
 * getter and a setter, or from one part of a whole property; alpha and colour have their own
 * functions.
 */
#include "engine/animation/property.h"

#include "engine/ui/graphic.h"

namespace sixkeys::property {
namespace {

// Accepts the holder itself or something on its node. The result is empty when the node has no T,
// which callers must check before they read or write.
template <class T>
Ref<SceneObject> Holder(const Ref<SceneObject>& target) {
  if (target.As<T>()) return target;
  if constexpr (std::is_same_v<T, Node>) return target->node();
  return target->Get<T>();
}

template <class T>
Amount Parse(const Value& value) {
  return FromValue<T>(value);
}

// The getter and setter are template arguments because Property stores plain function pointers,
// and a lambda that captured them could not become one.
template <class Class, class T, T (Class::*kGet)() const, void (Class::*kSet)(T)>
constexpr Property kAccessors{
    Holder<Class>, [](SceneObject& holder) -> Amount { return (static_cast<Class&>(holder).*kGet)(); },
    [](SceneObject& holder, Amount amount) { (static_cast<Class&>(holder).*kSet)(T(amount)); }, Parse<T>};

template <const Property& kWhole, int kPart>
constexpr Property kPartOf{Holder<Node>,
                           [](SceneObject& holder) -> Amount { return kWhole.read(holder).parts[kPart]; },
                           [](SceneObject& holder, Amount amount) {
                             // Reads the whole first so that the other parts survive: writing 300
                             // to kLocalY of a node at (10, 20) sets (10, 300).
                             Amount whole = kWhole.read(holder);
                             whole.parts[kPart] = float(amount);
                             kWhole.write(holder, whole);
                           },
                           Parse<float>};

Color& ColorOf(SceneObject& graphic) { return static_cast<Graphic&>(graphic).color; }

Ref<SceneObject> AlphaHolder(const Ref<SceneObject>& target) {
  if (target.As<Graphic>()) return target;
  if (Ref<SceneObject> group = Holder<AlphaGroup>(target)) return group;
  if (Ref<SceneObject> graphic = target->Get<Graphic>()) return graphic;
  // Looking up the holder can thus change the node, but a later lookup finds this group and adds
  // no second one.
  return target->Add<AlphaGroup>();
}

Amount ReadAlpha(SceneObject& holder) {
  // AlphaHolder returns either a group or a graphic, so a failed cast to the group means that
  // ColorOf may cast to Graphic.
  const auto* group = dynamic_cast<AlphaGroup*>(&holder);
  return group ? group->alpha() : ColorOf(holder).a;
}

void WriteAlpha(SceneObject& holder, Amount alpha) {
  if (auto* group = dynamic_cast<AlphaGroup*>(&holder)) return group->SetAlpha(float(alpha));
  ColorOf(holder).a = float(alpha);
}

}  // namespace

// Tweens keep the address of a property and not a copy, so these must outlive every tween, as
// static objects do.
const Property kLocalPosition = kAccessors<Node, Vec2, &Node::local_position, &Node::SetLocalPosition>;
const Property kLocalX = kPartOf<kLocalPosition, 0>, kLocalY = kPartOf<kLocalPosition, 1>;
const Property kAnchoredPosition =
    kAccessors<Node, Vec2, &Node::anchored_position, &Node::SetAnchoredPosition>;
const Property kAnchoredX = kPartOf<kAnchoredPosition, 0>, kAnchoredY = kPartOf<kAnchoredPosition, 1>;
const Property kScale = kAccessors<Node, Vec2, &Node::scale, &Node::SetScale>;
const Property kScaleX = kPartOf<kScale, 0>, kScaleY = kPartOf<kScale, 1>;
const Property kRotation = kAccessors<Node, Vec3, &Node::rotation, &Node::SetRotation>;
// Part 2 is the z of the rotation; x and y are written back as they were read.
const Property kAngle = kPartOf<kRotation, 2>;
const Property kSize = kAccessors<Node, Vec2, &Node::size, &Node::SetSize>;
const Property kWidth = kPartOf<kSize, 0>, kHeight = kPartOf<kSize, 1>;
const Property kFill = kAccessors<Image, float, &Image::fill, &Image::SetFill>;
const Property kAlpha{AlphaHolder, ReadAlpha, WriteAlpha, Parse<float>};
const Property kColor{Holder<Graphic>, [](SceneObject& holder) -> Amount { return ColorOf(holder); },
                      [](SceneObject& holder, Amount color) { ColorOf(holder) = Color(color); },
                      Parse<Color>};

}  // namespace sixkeys::property
