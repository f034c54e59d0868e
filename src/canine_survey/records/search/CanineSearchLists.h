#pragma once
// What the canine-survey search screens read for their lists and fields: result and sample
// types, inquiry periods, inquiries, staff names, and the registers of an inquiry and district.

#include <QVariant>
#include <QVariantList>

namespace vetra::db {
class Query;
}

namespace vetra::canine_survey {

// Opens the result type names by key.
void openResultTypeNames(vetra::db::Query &q);
// Opens the sample types by key: id_tipo_amostra, nome.
void openSampleTypes(vetra::db::Query &q);
// Opens the inquiry's first and last day: dtinicioinca, dtfiminca.
void openInquiryPeriod(vetra::db::Query &q, int numinca);
// Opens the span of those inquiries: the earliest dtinicioinca and the latest dtfiminca.
void openInquiriesSpan(vetra::db::Query &q, const QVariantList &numincas);
// Opens the staff member of that code in that district: cdauxsan, nmauxsan.
void openStaffMember(vetra::db::Query &q, int district, int code);
// Opens the inquiries, newest first: numinca, descinca, tipoinca.
void openInquiriesNewestFirst(vetra::db::Query &q);
// Opens the census, sampling, collar census and collar change registers of the inquiry and
// district: tabela, numinca, NumDistrito, id, Nome (in capitals), Descricao.
void openCategoryRegisters(vetra::db::Query &q, const QVariant &numinca, const QVariant &district);

} // namespace vetra::canine_survey
