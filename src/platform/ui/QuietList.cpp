#include "platform/ui/QuietList.h"

#include "platform/ui/Accessibility.h"

#include <QComboBox>

namespace vetra::ui {

QuietList::QuietList(QComboBox *list)
    : m_list(list)
    , m_block(list)
{
}

QuietList::~QuietList()
{
    m_block.unblock();
    // Made now if no one asked for it before: then no one was told of an earlier item either.
    if (auto *face = dynamic_cast<ComboBoxAccessible *>(QAccessible::queryAccessibleInterface(m_list)))
        face->tellShownItem();
}

} // namespace vetra::ui
