/*
 * Leaving a code edit fills its paired name by looking the code up.
 */
#include "larval/bulletin_parts/Fields.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TDBLookUpEdit.h"

namespace vetra::larval {

void lookUpOnLeave(QObject *owner, QLineEdit *code, TDBLookUpEdit *name, const QList<QWidget *> &notTowards)
{
    vetra::ui::FieldHooks::of(owner).onLeave(code, [code, name] {
        // A blank code leaves the name untouched, and leaving is never held back.
        if (!isBlank(code))
            name->SearchByReturnField();
        return true;
    }, notTowards);
}

} // namespace vetra::larval
