#pragma once
// Messages of the query tables, with the arguments each carries.
#include "lxu/messages.h"

namespace lxd::qrymsg {

inline constexpr eLQMessage kEmptyName{5};      // line, id: a template line without a name
inline constexpr eLQMessage kFirstNotRoot{8};   // line, id: the first tree line is not the root
inline constexpr eLQMessage kSecondRoot{9};     // line, id: a later tree line at level 0
inline constexpr eLQMessage kZeroId{10};        // line, 0, the id field's text
inline constexpr eLQMessage kLevelSkipped{23};  // line, id: a tree line more than one level deeper
inline constexpr eLQMessage kValueNotInTree{55}; // article id, value: 0 or a node the tree lacks

} // namespace lxd::qrymsg
