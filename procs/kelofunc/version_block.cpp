/*
 * Keeps the program's description of itself in the session and gives it out as an array of texts.
 * internalName reads the public array aaplikacija instead of the stored block, so a change made to
 * that array shows in its result.
 */
#include "procs/kelofunc/version_block.h"

#include "platform/core/array.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

struct RunningProgram {
    std::optional<VersionBlock> block;
};

} // namespace

void setVersionBlock(const VersionBlock& block) {
    session().service<RunningProgram>().block = block;
}

ArrayPtr versionBlockTexts() {
    const std::optional<VersionBlock>& block = session().service<RunningProgram>().block;
    if (!block)
        return Array::make(1);
    return Array::of({block->comments, block->companyName, block->fileDescription, block->fileVersion,
                      block->internalName, block->legalCopyright, block->legalTrademarks,
                      block->originalFileName, block->privateBuild, block->productName, block->productVersion,
                      block->specialBuild});
}

QString internalName() {
    // Elements count from 1: comments is 1, fileVersion 4 and internalName 5. The single element
    // of a program without a block fails the size check below.
    constexpr int position = 5;
    const Value* texts = variables().find("aaplikacija");
    if (!texts || !texts->isArray() || texts->array()->size() < position)
        return {};
    const Value& name = texts->array()->at(position);
    return name.isText() ? name.text() : QString();
}

} // namespace kelo
