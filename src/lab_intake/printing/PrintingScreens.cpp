#include "lab_intake/printing/PrintingScreens.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "lab_intake/records/protocols/PrintRequests.h"
#include "lab_intake/printing/TfrmRelProtocolo2.h"
#include "lab_intake/printing/TfrmSelRelLabProtocolo.h"

#include <QWidget>
#include <optional>

namespace vetra::lab_intake {

namespace {

// Takes what the opener's caller hands the printout before the print sequence runs: the
// printout's preview needs its pages when it is made.
class ProtocolPrintOrder : public QWidget, public vetra::framework::Receives<ProtocolPrintRequest>
{
public:
    void receive(const ProtocolPrintRequest &request) override
    {
        numproto = request.numproto;
        numberField = request.numberField;
    }

    std::optional<QString> numproto;
    QString numberField;
};

} // namespace

void registerPrintingScreens(vetra::framework::ScreenRegistry &registry)
{
    registry.addModal<TfrmSelRelLabProtocolo>();
    registry.add(QString::fromLatin1(TfrmRelProtocolo2::staticMetaObject.className()),
                 [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                     ProtocolPrintOrder order;
                     if (prepare)
                         prepare(&order);
                     if (order.numproto) {
                         QWidget *field = parent && !order.numberField.isEmpty()
                                              ? parent->findChild<QWidget *>(order.numberField)
                                              : nullptr;
                         TfrmRelProtocolo2::printSequence(*order.numproto, parent, field);
                         return;
                     }
                     // Without a number the form shows what its caller gave it: no bulletins.
                     TfrmRelProtocolo2 form({}, 0, parent);
                     form.exec();
                 });
}

} // namespace vetra::lab_intake
