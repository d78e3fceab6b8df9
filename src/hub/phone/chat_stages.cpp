/*
 * Builds the book of chat lines from the stages' scripts and keeps the histories of what was said.
 * LoadStage finds a stage's conversations in kStages, parses its file and has a ScriptReader
 * append each script to _DialogInfoList. While a script is read, lines are found by their place in
 * that list; the links and the histories hold ids. The check at the end loads the stages into one
 * book and reports bad lines, stray files and quotes that nobody said.
 */
#include "hub/phone/chat_stages.h"

#include "engine/assets/content.h"
#include "engine/assets/directives.h"
#include "hub/phone/chat_screen.h"

namespace sixkeys {
namespace {

struct StageRow {
  int stage;
  ChatInfo start;
};

// The check loads stages up to this one, so it has to grow with the table.
constexpr int kLastStage = 29;
// A row gives a stage, the conversation's place in _MessageInfoList and the id of its first line.
// Rows of one stage are listed in this order: stage 22 starts with conversation 2, then 0. First
// ids must differ, as LoadStage also tells by them whether a stage is loaded.
constexpr StageRow kStages[] = {
    {1, {0, 13}},   {2, {0, 45}},   {2, {1, 3}},    {3, {0, 55}},   {4, {2, 76}},   {5, {0, 93}},
    {6, {1, 127}},  {6, {3, 153}},  {7, {4, 181}},  {8, {0, 206}},  {8, {1, 187}},  {9, {0, 251}},
    {10, {0, 285}}, {11, {3, 306}}, {12, {0, 346}}, {13, {0, 378}}, {14, {0, 419}}, {14, {4, 441}},
    {15, {0, 446}}, {16, {4, 487}}, {17, {0, 503}}, {18, {0, 535}}, {18, {5, 566}}, {19, {0, 583}},
    {20, {0, 615}}, {21, {0, 651}}, {22, {2, 688}}, {22, {0, 709}}, {23, {0, 741}}, {24, {0, 785}},
    {25, {0, 816}}, {26, {0, 839}}, {27, {0, 875}}, {28, {0, 921}}, {29, {0, 955}}};

// Stage 7 gives "chats/stage07".
std::string FileOfStage(int stage) { return fmt::format("chats/stage{:02}", stage); }

// Turns one conversation's script into linked lines. The first has the stage table's id, and the others
// count up from a thousand times that, so no two scripts share an id.
class ScriptReader {
 public:
  ScriptReader(ChatBook& book, int first_id) : book_(book), first_id_(first_id) {}

  // `ends` are the lines that the script follows, by their place in the book; it gives those that end it.
  List<int> Read(const Value& script, List<int> ends) {
    for (const Value& step : script.items()) {
      if (step.entries().size() != 1) step.Reject("expected 'who: words' or 'reply:'");
      const auto& [key, value] = step.entries().front();
      // "reply" is taken as a keyword before any speaker is looked up, so no role can have it as
      // its key.
      ends = key == "reply" ? ReadReplies(value, ends) : ReadLine(RoleCalled(key, value), value, ends);
    }
    return ends;
  }

 private:
  List<int> ReadLine(ChatRole role, const Value& words, const List<int>& ends) {
    const int line = Add(role, words.AsText(), words);
    for (const int end : ends) lines()[end].replyOptionList = lines()[line].ID;
    return {line};
  }

  List<int> ReadReplies(const Value& replies, const List<int>& ends) {
    // Options are stored on the line before them, and an opening reply has none.
    if (ends.empty()) replies.Reject("a conversation cannot open with a reply");
    if (replies.entries().empty() || replies.entries().size() > kMostReplyOptions)
      replies.Reject("a reply has one to three options");
    List<int> new_ends;
    for (const auto& [words, answer] : replies.entries()) {
      const int line = Add(ChatRole::木子, words, replies);
      for (const int end : ends) lines()[end].PlayerReplyOptionList.push_back(lines()[line].ID);
      // The option is itself the end that its answer follows. An answer without steps gives the
      // option back, so it leads straight to whatever comes after the reply.
      for (const int end : Read(answer, {line})) new_ends.push_back(end);
    }
    return new_ends;
  }

  int Add(ChatRole role, const std::string& words, const Value& origin) {
    if (words.empty()) origin.Reject("the line is empty");
    // A script that starts at 45 gets 45, 45001, 45002 and so on. Past 45999 it would run into the
    // ids of a script that starts at 46.
    lines().push_back(
        {.ID = added_ == 0 ? first_id_ : first_id_ * 1000 + added_, .role = role, .Content = words});
    ++added_;
    // Gives the place and not a reference, since a later push_back may move the lines.
    return lines().count() - 1;
  }

  ChatRole RoleCalled(const std::string& key, const Value& origin) const {
    const auto found = std::ranges::find(book_.roleInfo, key, &RoleInfo::key);
    if (found == book_.roleInfo.end()) origin.Reject(fmt::format("unknown speaker '{}'", key));
    // A role's value is its place in roleInfo, so the order of the people must match ChatRole.
    return static_cast<ChatRole>(found - book_.roleInfo.begin());
  }

  List<DialogInfo>& lines() { return book_._DialogInfoList; }

  ChatBook& book_;
  int first_id_, added_ = 0;
};

void LintLine(const ChatBook& book, const DialogInfo& line) {
  constexpr int kLongestReply = 20;  // What fits in the input box.
  const auto report = [&](std::string_view fault) {
    ReportError(fmt::format("chat line '{}': {}", line.Content, fault));
  };
  if (const std::string missing = MissingGlyphs(line.Content); !missing.empty())
    report("the font lacks " + missing);
  // Zero means that no line follows, which is how a script ends.
  if (line.replyOptionList && !book.GetDialogInfoByID(line.replyOptionList)) report("it leads nowhere");
  for (const int id : line.PlayerReplyOptionList) {
    const DialogInfo* reply = book.GetDialogInfoByID(id);
    if (!reply || CharacterCount(reply->Content) > kLongestReply)
      report(fmt::format("a reply is missing, or longer than {} characters", kLongestReply));
  }
}

// A message card that quotes someone, "左左：我不服！", shows words of a line of theirs; "……" may end it.
void LintQuotes(const ChatBook& book, const Value& value) {
  if (value.is_list())
    for (const Value& item : value.items()) LintQuotes(book, item);
  if (!value.is_map()) return;
  for (const auto& [key, part] : value.entries()) {
    // Only plain text under "preview" is checked; everything else is searched for more of them.
    if (key != "preview" || !part.is_scalar()) {
      LintQuotes(book, part);
      continue;
    }
    constexpr std::string_view kColon = "：", kTrailing = "……";
    const std::string& text = part.AsText();
    const size_t colon = text.find(kColon);
    if (colon == std::string::npos) continue;
    const std::string who = text.substr(0, colon);
    // The colon is a full-width one of several bytes, so its size is added and not 1.
    std::string_view quote = std::string_view(text).substr(colon + kColon.size());
    if (quote.ends_with(kTrailing)) quote.remove_suffix(kTrailing.size());
    const auto speaker = std::ranges::find(book.roleInfo, who, &RoleInfo::Name);
    // Words before a colon that are no contact's name make the text no quote.
    if (speaker == book.roleInfo.end()) continue;
    const auto role = static_cast<ChatRole>(speaker - book.roleInfo.begin());
    const bool said = std::ranges::any_of(book._DialogInfoList, [&](const DialogInfo& line) {
      return line.role == role && line.Content.find(quote) != std::string::npos;
    });
    if (!said) ReportError(fmt::format("{}no line of {} holds '{}'", part.Where(), who, quote));
  }
}

void LintChatStages() {
  // One book takes in the stages, so a card may quote a line from any of them.
  ChatBook book = ChatBook::Load();
  List<std::string> strays = ListContent("chats");
  strays.Remove("chats/people");
  for (int stage = 1; stage <= kLastStage; ++stage) {
    Guarded(nullptr, [&] { book.LoadStage(stage); });
    // What remains in `strays` after the loop belongs to no stage up to kLastStage.
    strays.Remove(FileOfStage(stage));
  }
  for (const std::string& file : strays) ReportError(file + " is the file of no stage");
  for (const DialogInfo& line : book._DialogInfoList) LintLine(book, line);
  for (const std::string& file : ListContent("templates")) LintQuotes(book, ParseContent(file, {}));
}
LINT_CHECK(LintChatStages);

}  // namespace

void MessageInfo::AddHistoryMessage(int NewMessageID) {
  constexpr int kLongestHistory = 50;
  // Makes room first, so the history stays at 50 entries or fewer; separators count too.
  if (HistoryMessage.count() >= kLongestHistory) HistoryMessage.RemoveAt(0);
  HistoryMessage.push_back(NewMessageID);
}

bool MessageInfo::Begin(int first_line) {
  // A first line already in the history means that the stage was begun before: nothing is added,
  // and the row gets no dot.
  if (HistoryMessage.Contains(first_line)) return false;
  // The separator goes only between stages: {13, 13001} becomes {13, 13001, -1, 45}, while an
  // empty history becomes {45}.
  if (!HistoryMessage.empty()) AddHistoryMessage(kChatSeparator);
  AddHistoryMessage(first_line);
  return true;
}

void MessageInfo::DropOldStages() {
  // Cuts up to and including the first separator until one at most is left, which keeps the last
  // two stages: {13, -1, 45, -1, 55} becomes {45, -1, 55}.
  while (std::ranges::count(HistoryMessage, kChatSeparator) >= 2)
    HistoryMessage.erase(HistoryMessage.begin(), std::ranges::find(HistoryMessage, kChatSeparator) + 1);
}

List<ChatInfo> ConversationsOfStage(int stage) {
  List<ChatInfo> starts;
  for (const StageRow& row : kStages)
    if (row.stage == stage) starts.push_back(row.start);
  return starts;
}

ChatBook ChatBook::Load() { return LoadData<ChatBook>("chats/people"); }

void ChatBook::LoadStage(int stage) {
  const List<ChatInfo> starts = ConversationsOfStage(stage);
  // Loading a stage twice would add its lines again under the same ids, so its first id in the
  // book ends the call.
  if (starts.empty() || GetDialogInfoByID(starts.front().num)) return;
  if (ContentExists(FileOfStage(stage) + ".yaml")) AddStage(stage, LoadData(FileOfStage(stage)));
}

void ChatBook::AddStage(int stage, const Value& scripts) {
  const List<ChatInfo> starts = ConversationsOfStage(stage);
  for (const ChatInfo& start : starts) {
    // Scripts are found by the contact's key, so their order in the file does not matter.
    const std::string& contact = Speaker(_MessageInfoList[start.index].role).key;
    if (ScriptReader(*this, start.num).Read(scripts[contact], {}).empty())
      scripts.Reject(fmt::format("stage {} needs lines for '{}'", stage, contact));
  }
  // Each contact of the table has its script by now, so a different count means the file holds one
  // that no row asks for.
  if (scripts.entries().size() != starts.size())
    scripts.Reject(fmt::format("stage {} has only {} conversation(s)", stage, starts.size()));
}

// The pointer goes into _DialogInfoList, so it must not be kept across a LoadStage, which may move
// the lines.
const DialogInfo* ChatBook::GetDialogInfoByID(int ID) const {
  const auto found = std::ranges::find(_DialogInfoList, ID, &DialogInfo::ID);
  return found == _DialogInfoList.end() ? nullptr : &*found;
}

}  // namespace sixkeys
