#pragma once
#include <string>

#include "combat/BaseBuff.h"

// Shows the picture "Image/" + `String "1"` on the bearer's "role" child and
// keeps the one it replaced in `kept`; no such texture, no change.
bool SwapRolePicture(BaseBuff& buff, std::string& kept);
// Puts the kept picture back (nothing was kept: nothing changes).
void RestoreRolePicture(BaseBuff& buff, std::string& kept);

// The transformation: the transformed card sits in the bearer's card slot while
// it lasts, HP grows by `Float "6"`, and the picture changes.  The end puts the
// replaced card back.
class BianshenBuff : public BaseBuff {
public:
    std::string _sprite;
    bool _swapped = false;

    using BaseBuff::BaseBuff;
    void Start() override;
    void End() override;
};

// The polymorph: the picture change only (the type also seals and silences).
class BianYangBuff : public BaseBuff {
public:
    std::string _sprite;
    bool _swapped = false;

    using BaseBuff::BaseBuff;
    void Start() override;
    void End() override;
};
