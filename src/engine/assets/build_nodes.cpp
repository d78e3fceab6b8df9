// Turns a plan into nodes: first the tree, then the fields, which refer to it, then the places, which may
// depend on a picture.
#include <deque>

#include "engine/assets/node_plan.h"
#include "engine/scene/tree.h"

namespace sixkeys {
namespace {

// The fields are the plan's, but for a script's, which are merged here and kept until they are read.
struct Pending {
  // These point into the plan or into `merged`, so the plan must outlive the building.
  std::vector<std::pair<Component*, const Value*>> fields;
  // A deque, because adding to its end leaves earlier elements where they are, and `fields` points
  // at them.
  std::deque<Value> merged;
  std::vector<std::pair<Node*, const Value*>> places;
};

void AddComponent(Node& node, const std::string& name, const Value& at, const Value& fields,
                  Pending& pending) {
  const ComponentType* type = ComponentType::Named(name);
  if (!type || !type->create) at.Reject(fmt::format("unknown class '{}'", name));
  // The component is attached now, but its fields only queued: they may refer to nodes that do not
  // exist yet.
  pending.fields.emplace_back(&Tree::Attach(node, std::unique_ptr<Component>(type->create())), &fields);
}

void AddComponents(Node& node, const NodePlan& plan, Pending& pending) {
  const Value& script = plan.properties["script"];
  const Value& script_fields = plan.properties["fields"];
  if (script.is_null() && !script_fields.entries().empty())
    script_fields.Reject("there are fields but no script");
  // Stays null unless the plan also lists the script among its components. Then the script's
  // `fields` are copied and that entry is merged in, so that the script is attached once, after
  // the other components, and not twice.
  Value* merged = nullptr;
  for (const auto& [key, fields] : plan.components) {
    if (script.is_null() || key != script.AsText()) {
      AddComponent(node, NameOfKey(key), fields, fields, pending);
      continue;
    }
    if (!merged) merged = &pending.merged.emplace_back(script_fields);
    merged->Merge(fields);
  }
  if (!script.is_null())
    AddComponent(node, script.AsText(), script, merged ? *merged : script_fields, pending);
}

void Reorder(Node& child, const Value& properties) {
  if (const Value& before = properties["before"]; !before.is_null()) {
    const Ref<Node> sibling = child.parent()->TryFind(before.AsText());
    if (!sibling) before.Reject(fmt::format("no sibling '{}'", before.AsText()));
    // Taking the child out moves later siblings down by one. In A, B, C, putting A before C gives
    // 2 - 1 = 1, so B, A, C; putting C before A needs no correction and gives 0.
    child.SetSiblingIndex(sibling->sibling_index() - (child.sibling_index() < sibling->sibling_index()));
  } else if (const Value& order = properties["order"]; !order.is_null()) {
    const int index = FromValue<int>(order);
    // A negative order counts from the end: -1 among four children is index 3.
    child.SetSiblingIndex(index < 0 ? child.parent()->child_count() + index : index);
  }
}

// The node itself, before its children.
void BuildNode(Node& node, const NodePlan& plan, Pending& pending) {
  ReadValue(plan.properties["name"], node.name);
  ReadValue(plan.properties["tag"], node.tag);
  if (const Value& active = plan.properties["active"]; !active.is_null()) node.SetActive(active.AsBool());
  AddComponents(node, plan, pending);
  pending.places.emplace_back(&node, &plan.properties);
}

// After its children.
void ReorderChildren(Node& node, const NodePlan& plan) {
  // A copy taken before anything moves, so that index i still matches the plan's child i while the
  // siblings change places. All children must exist by now, since `before` may name a later one.
  const List<Ref<Node>> children = node.Children();
  for (int i = 0; i < children.count(); ++i) Reorder(*children[i], plan.children[i].properties);
}

void ReadFields(Component& component, const Value& fields) {
  const Reading reading{.strict = true, .node = component.node().get()};
  for (const auto& [name, value] : fields.entries()) {
    // A component's own field comes first, so `enabled` reaches SetEnabled only if the type has no
    // field of that name.
    const FieldInfo* field = component.type().FindField(name);
    if (field)
      field->read(value, field->address(component, field->member), reading);
    else if (name == "enabled")
      component.SetEnabled(value.AsBool());
    else
      value.Reject(fmt::format("{} has no field '{}'", component.type().name, name));
  }
}

Vec2 ReadPoint(const Value& value) {
  static const Map<std::string, Vec2> named = {
      {"top-left", {0, 1}},   {"top", {0.5, 1}},       {"top-right", {1, 1}}, {"left", {0, 0.5}},
      {"centre", {0.5, 0.5}}, {"center", {0.5, 0.5}},  {"right", {1, 0.5}},   {"bottom-left", {0, 0}},
      {"bottom", {0.5, 0}},   {"bottom-right", {1, 0}}};
  if (!value.is_scalar()) return FromValue<Vec2>(value);
  if (!named.Contains(value.AsText())) value.Reject(fmt::format("unknown anchor '{}'", value.AsText()));
  return named.At(value.AsText());
}

void Anchor(Node& node, const Value& anchor) {
  if (anchor.is_null()) return;
  // Four numbers are two corners, which can stretch the node with its parent; anything shorter is
  // a single point.
  if (!anchor[3].is_null())
    return node.SetAnchors({anchor[0].AsFloat(), anchor[1].AsFloat()},
                           {anchor[2].AsFloat(), anchor[3].AsFloat()});
  const Vec2 point = ReadPoint(anchor);
  node.SetAnchors(point, point);
  // A named anchor moves the pivot too, so `top-left` holds the node by its own top left corner. A
  // pair of numbers leaves the pivot alone.
  if (anchor.is_scalar()) node.SetPivot(point);
}

void Fill(Node& node, const Value& inset) {
  node.FillParent();
  if (inset.is_null() || inset == Value(true)) return;
  const auto side = [&](int index) {
    // The order is left, top, right, bottom, and a short list repeats: [10, 20] gives 10 at the
    // left and right, 20 at the top and bottom. The minimum of 1 keeps an empty list from dividing
    // by zero.
    return inset.is_list() ? inset[index % std::max<int>(inset.items().size(), 1)].AsFloat()
                           : inset.AsFloat();
  };
  node.SetOffsets({side(0), side(3)}, {-side(2), -side(1)});
}

std::optional<Vec2> NaturalSize(const Node& node) {
  for (const auto& component : node.raw_components())
    if (const auto size = component->NaturalSize(); size && size->x > 0 && size->y > 0) return size;
  return {};
}

Vec2 SizeOf(const Node& node, const Value& place) {
  const Value &width = place["width"], &height = place["height"];
  const std::optional<Vec2> natural = NaturalSize(node);
  Vec2 size = natural.value_or(Vec2(100, 100));
  // One given side scales the other in proportion: a natural 200 by 100 with a width of 50 becomes
  // 50 by 25. If both are given, the reads at the end set each exactly.
  if (natural && !width.is_null()) size = size * (width.AsFloat() / size.x);
  if (natural && !height.is_null()) size = size * (height.AsFloat() / size.y);
  // On an axis whose anchors differ the size is an addition to the stretched span, so it defaults
  // to 0. This must come before the reads below, which let a given size win.
  for (const int axis : {0, 1})
    if (node.anchor_min()[axis] != node.anchor_max()[axis]) size[axis] = 0;
  ReadValue(place["size"], size);
  ReadValue(width, size.x);
  ReadValue(height, size.y);
  return size;
}

void Place(Node& node, const Value& place) {
  const auto given = [&](const char* key) { return !place[key].is_null(); };
  const bool placed = given("at") || given("size") || given("width") || given("height") || given("anchor");
  // Anchors come first: SizeOf looks at them, and a pivot given in the plan must replace the one
  // that a named anchor sets.
  Anchor(node, place["anchor"]);
  if (given("pivot")) node.SetPivot(ReadPoint(place["pivot"]));
  // Without a word about `fill`, a node fills its parent only if it has no placement of its own
  // and no natural size.
  if (given("fill") ? place["fill"] != Value(false) : !placed && !NaturalSize(node))
    Fill(node, place["fill"]);
  else
    node.SetSizeDelta(SizeOf(node, place));
  // Added to the present position, so that `at` shifts a filled node and does not undo its insets.
  node.SetAnchoredPosition(node.anchored_position() + FromValue<Vec2>(place["at"]));
  if (given("scale")) node.SetScale(FromValue<Vec2>(place["scale"]));
  node.SetRotation(FromValue<Vec3>(place["rotation"]));
}

}  // namespace

struct NodeBuilder::State {
  struct Open {
    Node* node;
    const NodePlan* plan;
    size_t next_child = 0;
  };

  std::unique_ptr<Node> root;
  Pending pending;
  std::vector<Open> open;  // The nodes whose children are being built, from the root down.
  size_t fields_read = 0, placed = 0;

  // One node, one component's fields or one place; false when all is done.
  bool BuildOne() {
    // Fields wait until no node is open, which is when the whole tree stands, and places wait
    // until the last field is read, since NaturalSize may depend on those.
    if (!open.empty()) {
      Open& last = open.back();
      if (last.next_child == last.plan->children.size()) {
        ReorderChildren(*last.node, *last.plan);
        open.pop_back();
      } else {
        const NodePlan& child = last.plan->children[last.next_child++];
        Node& node = *Node::Create(NameOfKey(child.key), last.node);
        BuildNode(node, child, pending);
        // This can move the elements of `open`, so `last` must not be used after it.
        open.push_back({&node, &child});
      }
    } else if (fields_read < pending.fields.size()) {
      const auto& [component, fields] = pending.fields[fields_read++];
      ReadFields(*component, *fields);
    } else if (placed < pending.places.size()) {
      const auto& [node, place] = pending.places[placed++];
      Place(*node, *place);
    } else {
      return false;
    }
    return true;
  }
};

// The plan is kept by pointer and must stay alive and unmoved until Advance returns true.
NodeBuilder::NodeBuilder(const NodePlan& plan) : state_(std::make_unique<State>()) {
  state_->root = Tree::NewDetached(plan.key);
  BuildNode(*state_->root, plan, state_->pending);
  state_->open.push_back({state_->root.get(), &plan});
}

// Defined here, where State is complete, as its unique_ptr needs.
NodeBuilder::~NodeBuilder() = default;

// `more` is asked after each step. A false stops the work but keeps the progress, and the next
// call goes on from there. If it stops after the very last step, the result is still false and one
// further call returns true.
bool NodeBuilder::Advance(const std::function<bool()>& more) {
  while (state_->BuildOne())
    if (!more()) return false;
  return true;
}

// Meant for when Advance has returned true: the queues hold plain pointers into this tree.
std::unique_ptr<Node> NodeBuilder::Take() { return std::move(state_->root); }

std::unique_ptr<Node> BuildNodes(const NodePlan& plan) {
  NodeBuilder builder(plan);
  builder.Advance([] { return true; });
  return builder.Take();
}

}  // namespace sixkeys
