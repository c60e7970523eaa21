#pragma once

#include "kelo_class/matform/matform.h"

namespace kelo {

class sgrid;

/// The older master screen: its rows come from the data environment's data cursors, and its list grid
/// `Grid1` is built again from its settings once the screen has set up its cursor.
class matform_v1 : public matform {
    Q_OBJECT

public:
    matform_v1();

    Q_INVOKABLE bool Init(const kelo::Value& LOOKUPOBJ = {}, const kelo::Value& LOOKUPTABLE = {},
                          const kelo::Value& LOOKUPORDER = {}, const kelo::Value& LOOKUPFILTER = {},
                          const kelo::Value& LOOKUPREFPARAM = {});

    sgrid& listGrid() const { return grid_; }

private:
    sgrid& grid_;
};

} // namespace kelo
