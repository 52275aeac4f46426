// Hands the hub's toast and wait box to the services below it (they cannot
// include the hub).  Runs once, when the program starts.
#include "core/hub/SceneMgr.h"
#include "services/AdMgr.h"

namespace {

const bool kWired = [] {
    AdMgr::Hub().toast = [](const std::string& text) { SceneMgr::MessageBox3Ui(text); };
    AdMgr::Hub().waitBox = [](const std::string& text) { return SceneMgr::MessageBox4Ui(text); };
    return true;
}();

}  // namespace
