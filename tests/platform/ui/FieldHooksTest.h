#pragma once
// A screen built on a family, for the declarations' destruction test: the family's destructor
// still moves the focus once the member's class is gone. Both have a meta-object of their own, as
// every screen does, so the class being destroyed is known.

#include "platform/ui/Screen.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace field_hooks {

class Family : public vetra::ui::Screen
{
    Q_OBJECT

public:
    ~Family() override
    {
        if (auto *w = findChild<QLineEdit *>(QStringLiteral("edtOutro")))
            w->setFocus(Qt::OtherFocusReason);
    }
};

// Declares a watcher on its field and says when its own destruction is over.
class Member : public Family
{
    Q_OBJECT

public:
    Member(QList<bool> *leftWhileDying, bool *dying)
        : m_dying(dying)
    {
        auto *layout = new QVBoxLayout(this);
        field = makeField<QLineEdit>(QStringLiteral("edtCampo"));
        layout->addWidget(field);
        layout->addWidget(makeField<QLineEdit>(QStringLiteral("edtOutro")));
        onFocusOut(field, [leftWhileDying, dying] { *leftWhileDying << *dying; });
    }
    ~Member() override { *m_dying = true; }
    QLineEdit *field;

private:
    bool *m_dying;
};

} // namespace field_hooks
