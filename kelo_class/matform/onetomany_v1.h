#pragma once

#include "kelo_class/matform/matformset.h"

namespace kelo {

class rtool;

/// The older document screen: a form set like `matformset` whose list form is `docform`, with the header
/// grid `zaglavlj` and the lines grid `stavke` on page frames, and whose toolbar role is taken by the two
/// record bars, `tool_zag` for the header and `tool_stav` for the lines. Its edit form is `addEDIT`.
class onetomany_v1 : public matformset {
    Q_OBJECT

public:
    onetomany_v1();

    Q_INVOKABLE bool Init(const kelo::Value& LOOKUPOBJ = {}, const kelo::Value& LOOKUPTABLE = {},
                          const kelo::Value& LOOKUPORDER = {}, const kelo::Value& LOOKUPFILTER = {});

    sgrid& linesGrid() const { return *lines_; }
    rtool& headerBar() const { return *headerBar_; }
    rtool& linesBar() const { return *linesBar_; }

private:
    sgrid* lines_ = nullptr;
    rtool* headerBar_ = nullptr;
    rtool* linesBar_ = nullptr;
};

} // namespace kelo
