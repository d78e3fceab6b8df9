// The hosted backend as the desktop plays it: cloud.sqlite in the data folder, made when it is first needed.
// Like the real one, it refuses requests while there is no network.
#include <functional>

#include "app/backend/database.h"
#include "engine/base/strings.h"
#include "engine/device/device.h"
#include "services/cloud/cloud_backend.h"

namespace sixkeys {
namespace {

// The script runs at each opening, hence IF NOT EXISTS. Store inserts by position, so its four
// values must follow this column order, and its ON CONFLICT (id) needs the UNIQUE on `id`.
constexpr char kSchema[] = R"(
  CREATE TABLE IF NOT EXISTS objects (class TEXT NOT NULL, fields TEXT NOT NULL, id TEXT UNIQUE NOT NULL,
                                      updated INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS session (user TEXT NOT NULL);)";
// Select reads these columns by position, row[0] to row[3], so a change of order here must be made
// there too.
constexpr char kSelectObjects[] = "SELECT class, fields, id, updated FROM objects";

class EmbeddedBackend : public CloudBackend {
  using Objects = List<CloudObject>;

  // Takes the user in memory, else the one named in the session table, else signs in a new one.
  // The reference holds until LogOut resets `user_`. This runs outside Try, so a database failure
  // reaches the caller as an exception and not as an answer.
  CloudObject& CurrentUser() override {
    if (user_) return *user_;
    const Objects known = Select("id IN (SELECT user FROM session)", {});
    return user_.emplace(known.empty() ? SignInAnonymously() : known.front());
  }

  // It is never written down.
  std::string SessionToken() override {
    if (token_.empty()) token_ = NewId();
    return token_;
  }

  // Only the session row goes; the user's object stays in the table. With the session empty, the
  // next CurrentUser signs in somebody new.
  void LogOut(Done done) override {
    Request(done, [this] {
      database_.Run("DELETE FROM session");
      user_.reset();
      token_.clear();
      return Objects();
    });
  }

  void Save(CloudObject object, Done done) override {
    Request(done, [=, this] { return Objects{Store(object)}; });
  }

  // Adds one condition and two parameters per field, in the order of the question marks. Looking
  // for level 5 binds "$.level" and the text 5; json_extract turns that text back into a number,
  // which then equals the stored number, where plain text would not.
  void Find(std::string class_name, Map<std::string, Value> equal, Done done) override {
    std::string condition = "class = ?";
    List<std::string> parameters = {class_name};
    for (const auto& [field, value] : equal) {
      condition += " AND json_extract(fields, ?) = json_extract(?, '$')";
      parameters.insert(parameters.end(), {"$." + field, WriteJson(value)});
    }
    Request(done, [=, this] { return Select(condition, parameters); });
  }

  // What is posted runs only while the world lives, and with it this backend, which `work` may hold.
  static void Request(Done done, std::function<Objects()> work) {
    Post(Unowned([=] { done(Try(work)); }));
  }

  // The network is asked first, so an offline request leaves the database untouched. Only
  // SceneError becomes an answer; other exceptions pass through.
  static CloudAnswer Try(const std::function<Objects()>& work) try {
    if (!TheDevice().NetworkReachable()) return {.error = "the network cannot be reached"};
    return {work()};
  } catch (const SceneError& error) {
    return {.error = error.what()};
  }

  // Twelve random bytes written in hex make an id of 24 lowercase characters.
  std::string NewId() { return database_.Run("SELECT lower(hex(randomblob(12)))")[0][0]; }

  // The user is stored first because the session row needs the id that Store gives out.
  CloudObject SignInAnonymously() {
    const CloudObject user = Store({kUserClass});
    database_.Run("INSERT INTO session VALUES (?)", {user.id});
    return user;
  }

  // An empty id means a new object; a known id overwrites the fields and the time but leaves the
  // class as first stored. The returned copy carries the id and time, which the caller's own
  // object lacks.
  CloudObject Store(CloudObject object) {
    if (object.id.empty()) object.id = NewId();
    object.updated_at = Now();
    database_.Run(
        "INSERT INTO objects VALUES (?, ?, ?, ?) "
        "ON CONFLICT (id) DO UPDATE SET fields = excluded.fields, updated = excluded.updated",
        {object.class_name, WriteJson(object.fields), object.id,
         std::to_string(object.updated_at.Seconds())});
    return object;
  }

  // `condition` becomes part of the SQL text, so it may hold only the code's own words, with
  // values going in `parameters`. An update keeps its rowid, so saving an object again does not
  // move it in the order.
  Objects Select(std::string_view condition, const List<std::string>& parameters) {
    Objects objects;
    for (const Database::Row& row :
         database_.Run(fmt::format("{} WHERE {} ORDER BY rowid", kSelectObjects, condition), parameters))
      objects.push_back(
          {row[0], ParseJson(row[1]), row[2], DateTime::FromSeconds(ParseInteger(row[3]).value_or(0))});
    return objects;
  }

  Database database_{TheDevice().DataFolder() + "/cloud.sqlite", kSchema};
  std::optional<CloudObject> user_;
  std::string token_;
};

[[maybe_unused]] const bool kProvided = Provided<CloudBackend>::By<EmbeddedBackend>();

}  // namespace
}  // namespace sixkeys
