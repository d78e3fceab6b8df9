/*
 * Keeps the text of an input field; the one field that has the focus is held in a World service.
 * Type and backspace go through SetText, which applies the length limit, refreshes the label and
 * reports a change, while Compose shows unfinished input without touching the text. Show and,
 * while focused, OnUpdate refresh the caret.
 */
#include "engine/base/strings.h"
#include "engine/render/font.h"
#include "engine/scene/world.h"
#include "engine/ui/controls.h"
#include "engine/ui/text_layout.h"

namespace sixkeys {

COMPONENT(TextInput, Control);

namespace {

constexpr int kBlinkFrames = 32;
constexpr float kCaretWidth = 4;

struct Keyboard {
  Ref<TextInput> focused;
};

Ref<TextInput>& FocusedInput() { return World::Service<Keyboard>().focused; }

}  // namespace

Ref<TextInput> TextInput::Focused() { return FocusedInput(); }

void TextInput::SetText(std::string text) {
  if (max_length > 0) text = Substring(text, 0, max_length);
  // Compares the old text with the new. Show runs even when they are equal, since Type may just
  // have cleared a composition that the label still displays.
  const bool changed = std::exchange(text_, text) != text;
  Show();
  if (changed) on_change(text);
}

void TextInput::Focus() {
  if (!live() || Focused().get() == this) return;
  // The other field ends its edit before the focus moves, as EndEdit does nothing for a field that
  // is not focused.
  if (Focused()) Focused()->EndEdit();
  FocusedInput() = this;
  Show();
}

void TextInput::EndEdit() {
  if (Focused().get() != this) return;
  FocusedInput() = {};
  composition_.clear();
  Show();
  on_end_edit(text_);
}

void TextInput::Type(std::string_view typed) {
  composition_.clear();
  std::string text = text_;
  for (char32_t character : ToCharacters(typed)) {
    // Control characters and joiners, and what the font cannot draw, as emoji, would show as nothing or as
    // an empty box, here and wherever the text goes: they are left out.
    if (IsInvisible(character) || !FontHas(character)) continue;
    // A character that is zero after this is dropped; the text passed along already holds those
    // accepted before it.
    validate(text, character);
    if (character) text += FromCharacters({&character, 1});
  }
  SetText(std::move(text));
}

void TextInput::Compose(std::string composition) {
  composition_ = std::move(composition);
  Show();
}

void TextInput::PressKey(std::string_view key) {
  if (!composition_.empty()) return;  // The keys are the input method's meanwhile.
  if (key == "return") {
    on_submit(text_);
    EndEdit();
  }
  if (key == "backspace" && !text_.empty()) SetText(Substring(text_, 0, CharacterCount(text_) - 1));
}

void TextInput::OnClick(const PointerEvent& event) {
  if (TakesTap(event)) Focus();
}

void TextInput::OnDisabled() {
  Control::OnDisabled();
  // Another field's focus is left alone; this one's ends without on_end_edit.
  if (Focused() && Focused().get() != this) return;
  FocusedInput() = {};
  composition_.clear();
  if (caret_) caret_->SetActive(false);
}

void TextInput::OnUpdate() {
  if (Focused().get() != this) return;
  if (!IsInteractable()) return EndEdit();
  ++frames_since_edit_;
  ShowCaret();
}

void TextInput::Show() {
  const std::string shown = text_ + composition_;
  if (placeholder) placeholder->SetActive(shown.empty());
  if (!label) return;
  label->rich = false;
  label->keep_end = true;
  label->SetText(shown);
  frames_since_edit_ = 0;
  ShowCaret();
}

void TextInput::ShowCaret() {
  const bool focused = Focused().get() == this;
  if (!label || (!caret_ && !focused)) return;
  if (!caret_) {
    caret_ = Node::Create("Caret", label->node());
    caret_->Add<Image>()->takes_hits = false;
  }
  caret_->Get<Image>()->color = label->color;
  caret_->SetSize({kCaretWidth, label->size() * 1.1f});
  caret_->SetLocalPosition(label->End() + Vec2(kCaretWidth, 0));
  // Frames 0 to 31 show it and 32 to 63 hide it; Show restarts the count, so it stays visible
  // during steady typing.
  caret_->SetActive(focused && frames_since_edit_ / kBlinkFrames % 2 == 0);
}

}  // namespace sixkeys
