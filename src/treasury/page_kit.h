// Small widget helpers the Treasury tabs share.
#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kelmo::treasury::detail {

// A document number field: digits only.
inline void digits_only(QLineEdit* f) {
    f->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,18}"), f));
}

inline QKeySequence key(int k) {
    return QKeySequence(k);
}
inline QKeySequence alt_delete() {
    return QKeySequence(Qt::ALT | Qt::Key_Delete);
}

}  // namespace kelmo::treasury::detail
