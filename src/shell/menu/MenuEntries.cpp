/*
 * Holds the fixed description of both menu bars and the tool bars as static tables of MenuEntry
 * and ToolButtonEntry values. Local builders fill one entry each: headings are submenus, and items
 * carry a parent, tag, action and optional screen class. withPreset and withCommand return
 * modified copies. menuEntries joins the main and operation lists once, and toolButtonEntries lays
 * out four bars by entry name. findMenuEntry resolves a name against the tool-bar-only entries
 * first, then the menus. The tags feed MenuBuilding, where 1000 keeps an entry always usable.
 */
#include "shell/menu/MenuEntries.h"

namespace vetra::shell {

namespace {

using A = EntryAction;

// Names are read as Latin-1 and texts and hints as UTF-8, since only the texts carry accents.
// Parent, tag and action stay at MenuEntry's defaults.
MenuEntry heading(MenuBarId menu, const char *name, const char *text, const char *hint = "")
{
    MenuEntry e;
    e.menu = menu;
    e.objectName = QString::fromLatin1(name);
    e.text = QString::fromUtf8(text);
    e.hint = QString::fromUtf8(hint);
    e.submenu = true;
    return e;
}

MenuEntry item(MenuBarId menu, const char *parent, const char *name, const char *text, int tag, A action,
               const char *screen = "")
{
    MenuEntry e;
    e.menu = menu;
    e.parent = QString::fromLatin1(parent);
    e.objectName = QString::fromLatin1(name);
    e.text = QString::fromUtf8(text);
    e.tag = tag;
    e.action = action;
    e.screenClass = QString::fromLatin1(screen);
    // The command defaults to the object name; withCommand overrides it, as for mnu042 and
    // mnuPlanilhaMensal.
    e.command = e.objectName;
    return e;
}

// Every entry that opens a form goes through here with A::Screen and its class name.
MenuEntry screen(MenuBarId menu, const char *parent, const char *name, const char *text, int tag, const char *cls)
{
    return item(menu, parent, name, text, tag, A::Screen, cls);
}

// Takes the entry by value and returns the changed copy, so it can wrap a builder call inline.
MenuEntry withPreset(MenuEntry e, ScreenPreset preset)
{
    e.preset = std::move(preset);
    return e;
}

MenuEntry withCommand(MenuEntry e, const char *command)
{
    e.command = QString::fromLatin1(command);
    return e;
}

QList<MenuEntry> mainMenu()
{
    constexpr MenuBarId M = MenuBarId::Main;
    // Shorthand for a Screen entry on the main bar.
    auto m = [](const char *parent, const char *name, const char *text, int tag, const char *cls) {
        return screen(M, parent, name, text, tag, cls);
    };
    const char *cad = "mnuCadastro";
    const char *enc = "mnuEncoleiramento";
    const char *pro = "mnuProducao";
    const char *exp = "mnuExporta";
    const char *rel = "mnuRelatorio";
    const char *uti = "mnuUtilitario";

    // Consulta and Expurgo are built as plain items under Utilitário and then flagged as submenus.
    // This lets them sit inside a heading and still parent entries 087 to 091 by object name.
    MenuEntry consulta = item(M, uti, "mnuConsulta", "&Consulta", 0, A::None);
    consulta.submenu = true;
    MenuEntry expurgo = item(M, uti, "mnuExpurgo", "&Expurgo", 0, A::None);
    expurgo.submenu = true;
    // Report 605 opens the shared report-selection screen with preset tag 100 and starts hidden.
    MenuEntry devolvidas = withPreset(m(rel, "mnu605", "605 - Amostras Devolvidas", 605, "TfrmSelRelPrincipal"),
                                      {.tag = 100});
    devolvidas.visibleAtStart = false;
    // Like the headings, Sair has an empty parent. Its tag is 1000, so MenuBuilding never disables
    // it.
    MenuEntry sair = item(M, "", "mnuSair", "&Sair", 1000, A::Exit);
    sair.hint = QStringLiteral("Sair do Sistema");

    // Each export entry opens TfrmExpTab with its fourth argument as numExportacao; for example,
    // mnu604 has tag 604 and numExportacao 7.
    const auto exportTo = [&](const char *name, const char *text, int tag, int table) {
        return withPreset(m(exp, name, text, tag, "TfrmExpTab"), {.numExportacao = table});
    };

    // Headings are listed before any entry that names them as parent. mnu640 and mnuEnc640 share
    // tag 640 and a screen under two headings, and are kept apart by object name. mnu029 and
    // mnu101 are plain items with their own actions rather than screens. Tag 0 entries such as
    // 000, Planilha mensal and Atualizar Dados are in no ADM or OPE set, so in the canine module
    // only SUP enables them. The utilities 092, 093 and 095 and Sobre use tag 1000, so they stay
    // usable under every profile.
    return {
        heading(M, cad, "&Cadastro", "Módulo de Cadastros e Tabelas do Sistema"),
        heading(M, enc, "E&ncoleiramento"),
        heading(M, pro, "&Produção", "Módulo de Produção do Sistema"),
        heading(M, exp, "&Exporta", "Módulo de Exportação do Sistema"),
        heading(M, rel, "&Relatório", "Módulo de Relatórios do Sistema"),
        heading(M, uti, "&Utilitário", "Módulo Utilitário do Sistema"),
        heading(M, "mnuAjuda", "&Ajuda"),
        sair,

        m(cad, "mnu021", "021 - &Inquérito Canino", 21, "TfrmINQCAN"),
        m(cad, "mnu601", "601 - &Semana Epidemiológica", 601, "TfrmSemEpid"),
        m(cad, "mnu001", "001 - &Distrito Sanitário", 1, "TfrmDistrito"),
        m(cad, "mnu002", "002 - &Área de Abrangência por Distrito Sanitário", 2, "TfrmAreaAbrang"),
        m(cad, "mnu003", "003 - &Quarteirão por Área de Abrangência", 3, "TfrmCadastroQuadra"),
        m(cad, "mnu004", "004 - &Logradouro", 4, "TfrmPesquisaLogradouro"),
        m(cad, "mnu007", "007 - &Empresa do Usuário", 7, "TfrmEmpresa"),
        m(cad, "mnu008", "008 - &Vacina", 8, "TfrmVacina"),
        m(cad, "mnu009", "009 - &Cursos e Treinamentos", 9, "TfrmCurso"),
        m(cad, "mnu019", "019 - &Controle de Cursos", 19, "TfrmUsuarioCurso"),
        m(cad, "mnu020", "020 - &Controle de Vacina", 20, "TfrmUsuarioVacina"),
        m(cad, "mnu600", "600 - &Laboratório Particular...", 600, "TfrmLabParticular"),
        m(cad, "mnu404", "404 - Tipo de ocorrência do histórico...", 404, "TfrmTipoHistorico"),
        m(cad, "mnu635", "635 - Informação pós-resultado de exame.", 635, "TfrmInformacaoPosResultado"),
        m(cad, "mnu336", "336 - Liberar boletim para alteração.", 336, "TfrmLiberaAlteracao"),
        m(cad, "mnu634", "634 - Gerenciamento de resultados...", 634, "TfrmGerenciamentoResultado"),
        m(cad, "mnu609", "609 - &Lote de Exame...", 609, "TfrmLoteExame"),
        m(cad, "mnu038", "038 - &Cotas por Distrito", 38, "TfrmControleCota"),
        m(cad, "mnu121", "121 - Cadastro de perfil de usuário", 121, "TfrmPerfil"),
        m(cad, "mnu602", "602 - &Cadastro de Usuário", 602, "TfrmUsuario"),
        m(cad, "mnu603", "603 - &Censitário", 603, "TfrmCensitario"),
        m(cad, "mnu017", "017 - &Amostral", 17, "TfrmAmostral"),
        m(cad, "mnu018", "018 - &Raio Humano", 18, "TfrmRaio"),
        m(cad, "mnu640", "640 - Registro de coleiras", 640, "TfrmRegistroColeira"),
        m(cad, "mnu642", "642 - Censitário + Coleira", 642, "TfrmCensitarioColeira"),
        m(cad, "mnu643", "643 - TC - Troca de Coleira", 643, "TfrmTrocaColeira"),

        m(enc, "mnuEnc640", "640 - Registro de coleiras", 640, "TfrmRegistroColeira"),
        m(enc, "mnu641", "641 - Planejamento de atividade de campo.", 641, "TfrmDistribuicaoColeiraEquipe"),

        item(M, pro, "mnu029", "029 - &Identificação do Boletim Diário", 29, A::NotAvailable),
        m(pro, "mnu030", "030 - &Atividade de Campo do Boletim Diário", 30, "TfrmAtividadeCampoLeish"),
        m(pro, "mnu031", "031 - &Protocolo", 31, "TfrmDistritoProtocolo2"),
        m(pro, "mnu032", "032 - Envelopes", 32, "TfrmEnvelopes"),
        m(pro, "mnu034", "034 - &Consulta", 34, "TfrmPesquisaGeral_4"),
        m(pro, "mnu035", "035 - &Destino do Animal - Histórico", 35, "TfrmHistoricoAnimal"),
        m(pro, "mnu036", "036 - &Exame Particular", 36, "TfrmExParticular"),
        m(pro, "mnu037", "037 - &Tramite de Amostra", 37, "TfrmLabMovimentacaoAmostra"),
        m(pro, "mnu039", "039 - &Animais Oriundo do CCZ", 39, "TfrmAnimalOriundoCCZ_2"),
        m(pro, "mnu040", "040 - &Protocolo KOLVA", 40, "TfrmcodKolva"),
        m(pro, "mnu041", "041 - &KOLVA", 41, "TfrmResultadoKolv"),
        withCommand(m(pro, "mnu042", "042 - Liberação de Resultado", 42, "TfrmLabLiberaResultado"),
                    "actLabLiberaResultado"),
        m(pro, "mnu044", "044 - &Imprimir Protocolo", 44, "TfrmSelRelLabProtocolo"),
        m(pro, "mnu119", "119 - &Qualidade da Amostra", 119, "TfrmGraficoQualidadeAmostra"),
        m(pro, "mnu630", "630 - &Gráficos de Desempenho", 630, "TfrmGraficoDesempenho"),

        item(M, exp, "mnu101", "101 - &Inquérito Canino", 101, A::InDevelopment),
        exportTo("mnu604", "604 - &Semana Epidemológica", 604, 7),
        exportTo("mnu099", "099 - &Agente Sanitário", 99, 6),
        exportTo("mnu052", "052 - &Área de Abrangência por Distrito Sanitário", 52, 30),
        exportTo("mnu053", "053 - &Quarteirão por Área de Abrangência", 53, 8),
        item(M, exp, "mnu113", "113 - &Identificação do Boletim Diário", 113, A::None),
        item(M, exp, "mnu114", "114 - &Atividade de Campo do Boletim Diário", 114, A::None),
        item(M, exp, "mnu115", "115 - &Laboratório - Resultado de Exame", 115, A::None),
        item(M, exp, "mnu116", "116 - &Endereço Imóvel Positivo", 116, A::None),
        item(M, exp, "mnu118", "118 - &Situação Quarteirão (Concluído / Não Concluído)", 118, A::None),
        withCommand(m(exp, "mnuPlanilhaMensal", "&Planilha mensal...", 0, "TfrmExportaDadosKOLVA"),
                    "actPlanilhaMensalKOLVA"),

        m(rel, "mnu300", "300 - &Distrito Sanitário", 300, "TFrmRela300"),
        withPreset(m(rel, "mnu301", "301 - &Área de Abrangência por Distrito Sanitário", 301, "TfrmParam342"),
                   {.numRelatorio = 301, .enabledControls = {{"grbData", false}, {"rdgPositiv", false}}}),
        withPreset(m(rel, "mnu302", "302 - &Quarteirão por Área de Abrangência", 302, "TfrmParam391"),
                   {.numRelatorio = 302}),
        withPreset(m(rel, "mnu303", "303 - &Logradouros", 303, "TfrmParam342"),
                   {.numRelatorio = 303,
                    .enabledControls = {{"grbData", false}, {"rdgPositiv", true}},
                    .districtRowsOnly = true}),
        m(rel, "mnu304", "304 - &Tipo de Depósito (Criadouro)", 304, "TFrmRela304"),
        m(rel, "mnu320", "320 - &Agente Sanitário por Distrito Sanitário ", 320, "TfrmRela320"),
        m(rel, "mnu321", "321 - &Pesquisa Larvária", 321, "TFrmRela321"),
        m(rel, "mnu322", "322 - &Tratamento Antivetorial", 322, "TFrmRela322"),
        m(rel, "mnu323", "323 - Semana Epidemiológica", 323, "TFrmRela323"),
        m(rel, "mnu086", "086 - &Consulta canina - Relatório", 86, "TfrmBoletins"),
        m(rel, "mnu102", "102 - Controle Mensal de Amostra ", 102, "TfrmRelControleMensalAmostra"),
        devolvidas,
        withPreset(m(rel, "mnu632", "632 - Controle mensal de amstras... ", 632, "TfrmSelRelMensal"), {.tag = 15}),
        m(rel, "mnu000", "000 - &Estatística de Produção", 0, "TfrmESTAT_PROD"),

        consulta,
        m("mnuConsulta", "mnu087", "087 - &Boletins por Quarteirão", 87, "TfrmConsBol400"),
        m("mnuConsulta", "mnu088", "088 - Boletins por Área de Abrangência", 88, "TfrmConsBol401"),
        expurgo,
        m("mnuExpurgo", "mnu089", "089 - &Pesquisa", 89, "TFormExp"),
        m("mnuExpurgo", "mnu090", "090 - &Tratamento", 90, "TForm1"),
        m("mnuExpurgo", "mnu091", "091 - Tabela &ZK740001", 91, "TfrmExpurgo3"),
        item(M, uti, "mnu092", "092 - &Seleciona Módulo do Sistema", 1000, A::SelectModule),
        item(M, uti, "mnu093", "093 - Seleciona &Banco de Dados", 1000, A::SelectDatabase),
        item(M, uti, "mnu094", "094 - &Atualizar Dados", 0, A::UpdateData, "TfrmMigraDados"),
        m(uti, "mnu095", "095 - &Troca de Senha", 1000, "TfrmTrocaSenha"),

        m("mnuAjuda", "mnuSobre", "So&bre", 1000, "TFRMSobre"),
    };
}

// Builds the insecticide-operation bar the same way. All its numbered entries have tags of 500 or
// more, the range MenuBuilding's operation rules enable for ADM and OPE.
QList<MenuEntry> operationMenu()
{
    constexpr MenuBarId O = MenuBarId::Operation;
    // Shorthand for a Screen entry on the operation bar.
    auto o = [](const char *parent, const char *name, const char *text, int tag, const char *cls) {
        return screen(O, parent, name, text, tag, cls);
    };
    const char *cad = "opeCadastro";
    const char *pro = "opeProducao";
    const char *exp = "opeExporta";
    const char *rel = "opeRelatorio";
    const char *uti = "opeUtilitario";
    // opeBoletimCampo and ope506 open the same screen. The unnumbered one has tag 0, so in the
    // operation module only SUP gets it enabled. Sair and the utilities use tag 1000, as on the
    // main bar.
    return {
        heading(O, cad, "&Cadastro"),
        heading(O, pro, "&Produção"),
        heading(O, exp, "&Exporta"),
        heading(O, rel, "&Relatório"),
        heading(O, uti, "&Utilitário"),
        heading(O, "opeAjuda", "&Ajuda"),
        item(O, "", "opeSair", "&Sair", 1000, A::Exit),

        o(cad, "ope505", "505 - &Categoria de Borrifação...", 505, "TfrmCategoriaBorrifacao"),
        o(cad, "opeBoletimCampo", "&Boletim de Campo...", 0, "TfrmBorrifaCabecalho"),
        o(cad, "ope637", "637 - Cadastro de intercorrência", 637, "TfrmIntercorrencia"),

        o(pro, "ope506", "506 - &Boletim de Campo...", 506, "TfrmBorrifaCabecalho"),
        o(pro, "ope507", "507 - &Pesquisa...", 507, "TfrmBirrifacaoPesquisa3"),

        // Each copies a whole spraying table into a dBase file (the spraying subsystem registers the
        // copies by these names); 509 carries the Tag of 508.
        o(exp, "ope508", "508 - &Identificação do Boletim Diário...", 508, "SprayingBulletinsCopy"),
        o(exp, "ope509", "509 - &Atividade de Campo do Boletim Diário...", 508, "SprayingHousesCopy"),
        o(exp, "ope510", "510 - &Categoria de Borrifação...", 510, "SprayingCategoriesCopy"),

        item(O, rel, "ope550", "550 -  Produtividade do agente sanitário...", 550, A::None),
        o(rel, "ope551", "551 - Produtividade do digitador...", 551, "TfrmSelBorGeral"),
        item(O, rel, "ope552", "552 - Quarteirão Borrifado...", 552, A::None),
        item(O, rel, "ope553", "553 - Consumo de carga por Imóvel...", 553, A::None),
        item(O, rel, "ope554", "554 - Imóveis Borrifado por categoria e área de abrangência...", 554, A::None),
        item(O, rel, "ope555", "555 - &Casas Borrifadas po Área de Abrangência", 555, A::None),
        item(O, rel, "ope556", "556 - &Boletins Digitados por D.S.", 556, A::None),
        o(rel, "ope638", "638 - BCMRI - Bonificação ACE", 638, "TfrmSelRelBCMRI"),

        item(O, uti, "ope093", "093 - Seleciona &Banco de Dados...", 1000, A::SelectDatabase),
        item(O, uti, "ope092", "092 - &Seleciona Módulo do Sistema...", 1000, A::SelectModule),
        o(uti, "ope095", "095 - &Troca de Senha...", 1000, "TfrmTrocaSenha"),

        o("opeAjuda", "opeSobre", "So&bre...", 1000, "TFRMSobre"),
    };
}

// Button 43 exists only on the tool bars.
// Commands offered only on a tool button, never in a menu.
const QList<MenuEntry> &toolBarOnlyEntries()
{
    // Built once on first call and kept for the rest of the run, so findMenuEntry can hand out
    // pointers into it.
    static const QList<MenuEntry> entries = [] {
        const auto hinted = [](MenuEntry e, const char *hint) {
            e.hint = QString::fromUtf8(hint);
            return e;
        };
        return QList<MenuEntry>{
            screen(MenuBarId::Main, "", "tlb043", "43 - &Emissão de Laudos", 43, "TfrmLaudo"),
            // The insecticide operation's older and one-screen bulletin entries: hidden buttons
            // without a form number.
            screen(MenuBarId::Operation, "", "actOpeIns", "Cadastro de Operação de Inseticida", 0,
                   "TfrmCadastroBorrifacao2"),
            hinted(screen(MenuBarId::Operation, "", "actOpeIns_Indentificacao", "&Boletim Diário", 0, "TfrmBorrifacao"),
                   "Identificação do Boletim Diário"),
            hinted(screen(MenuBarId::Operation, "", "actOpeIns_Sequencia", "&Atividade de Campo", 0,
                          "TfrmBorrifSequencia"),
                   "Atividade de Campo do Boletim Diário"),
        };
    }();
    return entries;
}

} // namespace

const QList<MenuEntry> &menuEntries()
{
    // Main entries come first, then operation entries. The list is built once on first call, so
    // references and pointers into it stay valid for the run.
    static const QList<MenuEntry> entries = mainMenu() + operationMenu();
    return entries;
}

const QList<QString> &toolBarNames()
{
    // There is one name per MenuBuilding::ToolBars flag, in the flags' order: distrito, ccz,
    // kolva, operacaoInseticida.
    static const QList<QString> names{QStringLiteral("tlbDistrito"), QStringLiteral("tlbCCZ"),
                                      QStringLiteral("tlbKOLVA"), QStringLiteral("tlbOperacaoInseticida")};
    return names;
}

const QList<ToolButtonEntry> &toolButtonEntries()
{
    // Built once on first call: two identical district and CCZ bars, then KOLVA, then the
    // operation bar.
    static const QList<ToolButtonEntry> buttons = [] {
        QList<ToolButtonEntry> list;
        // Appends one button per name to the given bar. The text is always left empty, and the
        // last field is set only for tlb043.
        const auto add = [&](const QString &bar, std::initializer_list<const char *> entries) {
            for (const char *e : entries)
                list.append({bar, QString::fromLatin1(e), {}, QString::fromLatin1(e) == QLatin1String("tlb043")});
        };
        // "" is a separator.
        for (const char *bar : {"tlbDistrito", "tlbCCZ"})
            add(QString::fromLatin1(bar), {"mnu030", "mnu031", "mnu032", "", "tlb043", "mnu034", "mnu035", "", "mnu036",
                                           "", "mnu037", "mnu039"});
        // KOLVA shares tlb043, 034, 037 and 039 with the district and CCZ bars, but has its own
        // protocol and result entries 040 to 044.
        add(QStringLiteral("tlbKOLVA"),
            {"mnu040", "mnu041", "mnu042", "", "tlb043", "mnu034", "mnu044", "", "mnu037", "mnu039"});
        // Appended directly so that ope506, ope507 and actOpeIns can carry a text, which add
        // always leaves empty. Across all bars, the last field is true exactly for the names
        // toolBarOnlyEntries defines.
        list.append({QStringLiteral("tlbOperacaoInseticida"), QStringLiteral("ope506"),
                     QStringLiteral("&Boletim de Campo..."), false});
        list.append({QStringLiteral("tlbOperacaoInseticida"), QStringLiteral("ope507"), QStringLiteral("&Pesquisa"),
                     false});
        list.append({QStringLiteral("tlbOperacaoInseticida"), QStringLiteral("actOpeIns"), QStringLiteral("Boletim Diário"),
                     true});
        // The two one-screen bulletin buttons get no text of their own.
        for (const char *hidden : {"actOpeIns_Indentificacao", "actOpeIns_Sequencia"})
            list.append({QStringLiteral("tlbOperacaoInseticida"), QString::fromLatin1(hidden), {}, true});
        return list;
    }();
    return buttons;
}

const MenuEntry *findMenuEntry(const QString &objectName)
{
    // Tool-bar-only entries are searched first, so one of their names would win over a menu entry
    // with the same name.
    for (const MenuEntry &e : toolBarOnlyEntries()) {
        if (e.objectName == objectName)
            return &e;
    }
    // The first match is returned. mnu092 and ope092 differ by name, so each bar's copy is found.
    for (const MenuEntry &e : menuEntries()) {
        if (e.objectName == objectName)
            return &e;
    }
    // Returns null for an unknown name, including the empty separator name used in
    // toolButtonEntries.
    return nullptr;
}

} // namespace vetra::shell
