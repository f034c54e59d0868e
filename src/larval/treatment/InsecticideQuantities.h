#pragma once
// The larvicide and adulticide used at a treated place: whole numbers, each open only where the
// bulletin's type uses it (a focal treatment takes no adulticide, a perifocal one no larvicide),
// and none at all at a place left pending.

#include <QList>
#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace vetra::larval {

class InsecticideQuantities : public QObject
{
public:
    using Refuse = std::function<void(QWidget *field, const QString &message)>;

    // The two edits on parent; leaving an open one checks its number, unless towards notTowards.
    InsecticideQuantities(QWidget *parent, const Refuse &refuse, const QList<QWidget *> &notTowards);

    QLineEdit *edtQtLarLoc;
    QLineEdit *edtQtAduLoc;

    // Each edit open as the bulletin's type (a TreatmentType item, -1 none) uses it.
    void followType(int typeIndex);
    // Both are 0; else the first that is not is refused.
    bool noneUsed();
    // Both 0.
    void clear();
    void show(int larvicide, int adulticide);
    int larvicide() const;
    int adulticide() const;

private:
    Refuse m_refuse;
};

} // namespace vetra::larval
