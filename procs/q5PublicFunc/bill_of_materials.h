#pragma once

#include "platform/core/decimal.h"
#include "platform/core/value.h"

#include <functional>

// The explosion of a bill of materials into the materials that have no norm of their own.

namespace kelo {
namespace norms {

/// A row of a norm table as the explosion collects it.
struct NormLine {
    Arguments values;     ///< the norm table's own fields, in its order
    QString article;      ///< `barkod`, the article that the norm makes
    QString material;     ///< `materjal`
    Decimal quantity;     ///< `kolicina`, of the material per unit of the article
    bool hasOwnNorm;      ///< `nosubnorma` 0: the material is exploded further
    QString made;         ///< `pbarkod`, the article asked for at this level
    Decimal madeQuantity; ///< `pkolicina`, how many of it
};

/// The norm rows of an article, read from the table.
using NormReader = std::function<std::vector<NormLine>(const QString& article)>;

/// Every norm row met, level by level as the explosion reaches it. A norm that contains itself, directly or
/// through its materials, is an error.
std::vector<NormLine> explode(const std::vector<NormLine>& top, const Decimal& quantity,
                              const NormReader& read);

/// The collected rows whose material is no collected row's article.
std::vector<NormLine> leafMaterials(const std::vector<NormLine>& collected);

} // namespace norms

/// Puts the leaf materials of the norms whose field `cfnorma` holds `vvalue`, for `npkolicina` units, in the
/// cursor `curname` and returns its name; "" when there is no such norm.
QString azunorma(const QString& cfnorma, const Value& vvalue, const Value& npkolicina,
                 const QString& cnormtable, const QString& curname);

} // namespace kelo
