#pragma once

#include <QStringList>

#include <optional>

namespace kelo::script {

/// One statement as it stands in the program, and the number of the line on which it begins.
struct Line {
    int number = 0;
    QString text;
};

/// Cuts program text into statements: it drops comments and empty lines and joins continued ones.
class LineReader {
public:
    explicit LineReader(QString text);

    /// Nothing at the end of the text.
    std::optional<Line> nextStatement();
    /// The next line as it is written, for TEXT.
    std::optional<QString> nextRawLine();

private:
    QStringList lines_;
    int taken_ = 0;
};

} // namespace kelo::script
