/*
 * Sets up the company search dialog entirely through CatalogueSearch's constructor. The first list
 * gives the searchable fields, each with a caption, a column and a kind. The second list gives the
 * result columns with their captions, fifteen in all. The owner screen is passed on to the base.
 */
#include "shell/catalogues/TfrmEmpresaConsulta.h"

using Kind = vetra::framework::SearchKind;

TfrmEmpresaConsulta::TfrmEmpresaConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent)
    : CatalogueSearch(owner, QStringLiteral("Pesquisa"),
                      {{QStringLiteral("Código"), QStringLiteral("codEmpresa"), Kind::Number},
                       {QStringLiteral("Razão Social"), QStringLiteral("RazaoSocial"), Kind::Text},
                       {QStringLiteral("Nome Fantasia"), QStringLiteral("NomeFantasia"), Kind::Text},
                       {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), Kind::Text}},
                      {{QStringLiteral("codEmpresa"), QStringLiteral("Código")},
                       {QStringLiteral("razaoSocial"), QStringLiteral("Razão Social")},
                       {QStringLiteral("nomeFantasia"), QStringLiteral("Nome Fantasia")},
                       {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
                       {QStringLiteral("inscricaoEstadual"), QStringLiteral("Inscrição Estadual")},
                       {QStringLiteral("cep"), QStringLiteral("CEP")},
                       {QStringLiteral("logradouro"), QStringLiteral("Logradouro")},
                       {QStringLiteral("numero"), QStringLiteral("Nº")},
                       {QStringLiteral("complemento"), QStringLiteral("Complemento")},
                       {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                       {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                       {QStringLiteral("UF"), QStringLiteral("UF")},
                       {QStringLiteral("telefone1"), QStringLiteral("Telefone1")},
                       {QStringLiteral("telefone2"), QStringLiteral("Telefone2")},
                       {QStringLiteral("fax"), QStringLiteral("Fax")}},
                      parent)
{
    setObjectName(QStringLiteral("frmEmpresaConsulta"));
}
