// CompassPlayers: turns the players, with their questions and plain "who: words" scripts, into the game's
// records. They sit anticlockwise from the top, and whoever was asked speaks on the right.
#include "engine/assets/content.h"
#include "story/flow/shorthand.h"

namespace sixkeys {
namespace {

// Turns a single "who: words" entry into a record. The speaker's place among the players becomes
// the row template: with A, B and C playing and A asked, a line of C's gets _roleID 2 and _type 0.
Value LineOf(const Value& line, const List<Value>& players, int asked) {
  const auto& [who, words] = line.entries().front();
  const auto speaks = [&](const Value& player) { return player["who"].AsText() == who; };
  const int seat = std::ranges::find_if(players, speaks) - players.begin();
  // A search that finds nobody stops at the end, whose index equals the count.
  if (seat == players.count()) line.Reject(fmt::format("'{}' is not playing", who));
  return Record({{"_roleSprite", fmt::format("cast/{}/avatar", who)},
                 {"_roleID", seat},
                 {"_type", seat == asked ? 1 : 0},
                 {"_showStr", words}});
}

Value CompassPlayers(const Value& arguments) {
  const List<Value> players = ItemsOf(arguments["players"]);
  Value roles, scripts;
  // The id runs on across all players, so each script has its own: two questions at seat 0 take 1
  // and 2, and seat 1 begins with 3.
  for (int seat = 0, id = 0; seat < players.count(); ++seat) {
    Value options;
    for (const auto& [question, script] : players[seat]["questions"].entries()) {
      Value lines;
      for (const Value& line : script.items()) lines.Add(LineOf(line, players, seat));
      // The id is raised here and used again just below, which ties the option to its script.
      options.Add(Record({{"_showStr", question}, {"_id", ++id}}));
      scripts.Add(Record({{"_id", id}, {"_defaultShowIds", 0}, {"_truthOrDareTheaterBasicsDatas", lines}}));
    }
    // The angle is a fraction of the turn: four players get 0, 0.25, 0.5 and 0.75. Without the
    // cast, whole-number division would give 0 for each.
    roles.Add(Record({{"transform", fmt::format("Player{}", seat)},
                      {"_pitchOns", players[seat]["picked"]},
                      {"_truthOrDareRoles", options},
                      {"_angle", static_cast<float>(seat) / players.count()}}));
  }
  return Record({{"_truthOrDareRoles", roles}, {"_truthOrDareTheaterDatas", scripts}});
}

}  // namespace

PURE_CONTENT_FUNCTION(CompassPlayers);

}  // namespace sixkeys
