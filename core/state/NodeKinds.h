#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/SceneGameData.h"

// What entering a node's map card does.
enum class NodeOpen {
    fight,         // a plain node fight
    specialFight,  // a node fight with the special flag (elites and specials)
    bossFight,     // a node fight with the boss flag
    eventScreen,   // the event screen
    shopScreen,
    trainScreen,
    restScreen,
    prayScreen,
    // resolved on the card itself
    fishing,
    post,
    grave,
    nextChapter,   // the next chapter, or the run end after the last one
    runEnd,
};

// One kind of map node.  Every node kind is one row of NodeKinds(); the
// node factory, the map card, the content checker and the bot read it.
struct NodeKind {
    SceneType kind;
    std::string_view word;   // the kind word a roll name holds
    std::string_view table;  // the table list its rows come from
    // Fills the node (type set) from its row; false when the row is missing
    // or offers nothing to play.
    bool (*fill)(SceneGameData& node);
    bool canClose;  // the card offers a skip
    bool isFight;
    NodeOpen open;
    // The place of the word when the node factory and when the map card
    // look for kind words (the first word found decides; the two orders
    // differ for the boss and special words).
    int factoryOrder;
    int cardOrder;
};

// The rows, in SceneType order.
const std::vector<NodeKind>& NodeKinds();
// The row of kind (every SceneType has one).
const NodeKind& NodeKindRow(SceneType kind);

enum class NodeWordOrder { factory, card };
// The rows in the order the factory or the card tests their words.
const std::vector<const NodeKind*>& NodeKindsInOrder(NodeWordOrder order);
// The kind whose word type holds first in that order; nullptr for none.
const NodeKind* FindNodeKind(std::string_view type, NodeWordOrder order);
