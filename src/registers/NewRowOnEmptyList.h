#pragma once
// Novo of the registers whose list empties while a new row is typed: the pending change is
// dropped, the list reopened with no rows (" where 1=2 "), a row inserted on the first page
// and the focus put in the given field.

class QWidget;

namespace vetra::framework {
class ActionListScreen;
}

namespace vetra::registers {

class NewRowOnEmptyList
{
public:
    static void start(vetra::framework::ActionListScreen &screen, QWidget *focus);
};

} // namespace vetra::registers
