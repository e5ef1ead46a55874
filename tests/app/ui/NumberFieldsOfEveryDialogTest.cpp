// Every whole-number field of the dialogs outside the network's (those have
// their own table), typed at its limits, one past them and past 32 bits: a
// value the register, byte or word it is kept or sent in cannot hold is
// refused in the dialog, naming the range, and the dialog stays; one that
// fits is taken. Fields whose limits follow the model are opened on a fixed
// model family.
#include "PrintUiSupport.h"
#include "app/ui/CPrintDataPage.h"
#include "app/ui/CPrintSetupDlg.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/CamTableSet.h"
#include "document/TableRangeCheck.h"
#include "document/ui/CNewTableDlg.h"
#include "link/ClockSettingSession.h"
#include "link/OnlineState.h"
#include "link/StationIdentifications.h"
#include "link/ui/CCartridgeDlg.h"
#include "link/ui/CIdSetting4Dlg.h"
#include "link/ui/CIdSettingDlg.h"
#include "link/ui/CRtcDlg.h"
#include "monitor/GraphChannelInput.h"
#include "monitor/ui/CGraphSettingsDlg.h"
#include "monitor/ui/CSetValueDlg.h"
#include "monitor/ui/MonitorTestHost.h"
#include "params/ParameterSettings.h"
#include "params/ParamsTestSupport.h"
#include "params/ui/CCamTableDlg.h"
#include "params/ui/CDigitalModuleDlg.h"
#include "params/ui/CParamCapacityPage.h"
#include "params/ui/CParamPasswordPage.h"
#include "params/ui/CPlcParamDlg.h"
#include "params/ui/ParamDialogContext.h"
#include "platform/DialogData.h"
#include "simulator/SimInputRuleCheck.h"
#include "simulator/ui/CSimRulePage.h"
#include "simulator/ui/CSimSettingsDlg.h"
#include "support/TestTransport.h"
#include "support/ui/DialogInput.h"
#include "support/ui/WaitFor.h"
#include "wizards/DataLinkNetworks.h"
#include "wizards/ui/CDtlkStationPage.h"
#include "wizards/ui/CHscComparePage.h"
#include "wizards/ui/CHscCounterPage.h"
#include "wizards/ui/CHscWizardDlg.h"
#include "wizards/ui/CLinkWizardDlg.h"
#include "wizards/ui/CMbusDataPage.h"
#include "wizards/ui/CMbusFramePage.h"
#include "wizards/ui/CMbusWizardDlg.h"
#include "wizards/ui/CPidWizardDlg.h"
#include "wizards/ui/CProtocolPage.h"
#include "wizards/ui/CRmioStationPage.h"
#include "wizards/ui/CRsDataPage.h"
#include "wizards/ui/CRsWizardDlg.h"
#include "wizards/ui/WizardUiSupport.h"

#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <memory>

namespace qv::test {
namespace {

// One dialog opened with every other field valid, the number field under
// test, how the user confirms it and whether what was typed was taken.
struct OpenField {
    std::shared_ptr<void> keep; // what the dialog works on
    std::unique_ptr<QDialog> dialog;
    QWidget* page = nullptr; // the dialog or its page that holds the field
    int id = 0;
    std::function<void()> confirm; // OK when empty
    std::function<bool()> taken;   // the dialog accepted when empty
};

struct NumberField {
    std::string dialog;
    std::string field;
    int64_t min;
    int64_t max;
    std::function<OpenField()> open;
    // The refusal of a value outside the range, when it is not the one
    // naming min and max: the dialog's own text, or the range of the
    // field's type for a number past it.
    std::function<std::string(int64_t)> message;
    // Refused as it is typed: the field shows the value before it or the
    // nearest it takes at once. With onlyAbove, a number below min is
    // refused when it is confirmed.
    bool refusedAsTyped = false;
    bool onlyAbove = false;
    // Taken as it is typed (Escape has nothing to drop).
    bool takenAsTyped = false;
};

class NumberFieldsOfEveryDialog : public WizardUiTest {
protected:
    static std::vector<NumberField> Fields();
    static OpenField Shown(std::unique_ptr<QDialog> dialog) {
        OpenField f;
        f.dialog = std::move(dialog);
        EXPECT_TRUE(ShowActive(*f.dialog));
        return f;
    }
    // Opens the field's dialog, types the text over the field and confirms
    // it as a user does; what was shown and taken against the field's range.
    void TypeAndConfirm(const NumberField& field, const std::string& text) {
        const int64_t value = std::stoll(text);
        const bool fits = value >= field.min && value <= field.max;
        OpenField open = field.open();
        QLineEdit* edit = EditOf(*open.page, open.id);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        ui.shown.clear();
        TypeOver(*open.page, open.id, QString::fromStdString(text));
        const std::string refusal =
            field.message ? field.message(value) : IntegerRangeMessage(field.min, field.max);
        if (field.refusedAsTyped && !fits && (value > field.max || !field.onlyAbove)) {
            ASSERT_FALSE(ui.shown.empty());
            // A minus sign is no number of the field before it is one past
            // the range.
            if (value >= 0) {
                EXPECT_EQ(ui.shown[0], refusal);
            }
            EXPECT_NE(edit->text().toStdString(), text);
            return;
        }
        ASSERT_EQ(edit->text().toStdString(), text);
        if (open.confirm)
            open.confirm();
        else
            ClickOk(*open.dialog);
        const bool taken = open.taken ? open.taken() : open.dialog->result() == QDialog::Accepted;
        if (fits) {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
            EXPECT_TRUE(taken);
            return;
        }
        EXPECT_EQ(ui.shown, std::vector<std::string>{refusal});
        EXPECT_FALSE(taken);
        EXPECT_TRUE(open.dialog->isVisible());
    }
    // A wizard's field of the first step, taken when Next moves on.
    template <typename Wizard> static void TakenByNext(OpenField& f, Wizard* wizard) {
        f.confirm = [wizard] { Click(*wizard, CWizardHostDlg::kIdNext); };
        f.taken = [wizard] { return wizard->Step() == 1; };
    }
};

std::vector<NumberField> NumberFieldsOfEveryDialog::Fields() {
    std::vector<NumberField> fields;

    // The PID wizard: each number is one register word of the loop.
    const struct {
        const char* name;
        int id;
        int32_t min, max;
        int box; // the box that opens the field, 0 when it is open
    } pid[] = {
        {"target value", 1009, -32768, 32767, 0},
        {"sampling time", 1003, 1, 32767, 0},
        {"filter", 1004, 0, 99, 0},
        {"gain", 1005, 1, 32767, 0},
        {"integral time", 1006, 1, 32767, 0},
        {"derivative gain", 1007, 0, 100, 0},
        {"derivative time", 1008, 1, 32767, 0},
        {"output upper limit", 1045, 0, 32767, 1025},
        {"output lower limit", 1046, 0, 32767, 1025},
    };
    for (const auto& p : pid)
        fields.push_back({"PID wizard", p.name, p.min, p.max, [p] {
                              OpenField f = Shown(
                                  std::make_unique<wizards::CPidWizardDlg>(nullptr, CurrentModel().Ranges()));
                              if (p.box && !Enabled(*f.dialog, p.id)) ClickBox(*f.dialog, p.box);
                              f.page = f.dialog.get();
                              f.id = p.id;
                              return f;
                          }});

    // The link wizards' station pages: counts and times of one register.
    const struct {
        const char* name;
        int id;
        int32_t min, max;
    } rmio[] = {{"slaves", 1141, 1, 4}, {"retries (D8379)", 1142, 0, 10}, {"time-out (D8380)", 1143, 5, 255}},
      dtlk[] = {
          {"slaves", 1141, 1, 15}, {"retries (D8179)", 1142, 0, 10}, {"time-out (D8180)", 1143, 5, 255}};
    for (const auto& r : rmio)
        fields.push_back({"remote I/O wizard", r.name, r.min, r.max, [r] {
                              auto* wizard = new wizards::CRmioWizardDlg(0);
                              OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
                              Click(*wizard, CWizardHostDlg::kIdNext);
                              EXPECT_EQ(wizard->Step(), 1);
                              f.page = &wizard->StationPage();
                              f.id = r.id;
                              return f;
                          }});
    for (const auto& d : dtlk)
        fields.push_back({"data link wizard", d.name, d.min, d.max, [d] {
                              auto* wizard =
                                  new wizards::CDtlkWizardDlg(wizards::DataLinkForm::Dtlk, CurrentModel());
                              OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
                              Click(*wizard, CWizardHostDlg::kIdNext);
                              EXPECT_EQ(wizard->Step(), 1);
                              f.page = &wizard->StationPage();
                              f.id = d.id;
                              return f;
                          }});

    // The counter wizard's preset value, a word of the data register.
    fields.push_back({"high-speed counter wizard", "preset value", 0, 65535, [] {
                          auto* wizard = new wizards::CHscWizardDlg(0, CurrentModel().Ranges());
                          OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
                          auto& counter = wizard->CounterPage();
                          Choose(counter, 1198, 2);
                          TypeOver(counter, 1025, "20");
                          ClickBox(counter, 1195);
                          f.page = &counter;
                          f.id = 1093;
                          TakenByNext(f, wizard);
                          return f;
                      }});

    // The protocol page's time-out, one byte of the port's settings, in the
    // two wizards that show it.
    fields.push_back({"serial protocol wizard", "time-out", 5, 255, [] {
                          auto* wizard = new CRsWizardDlg(0);
                          OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
                          f.page = &wizard->ProtocolPage();
                          f.id = CProtocolPage::kIdTimeout;
                          TakenByNext(f, wizard);
                          return f;
                      }});
    fields.push_back({"Modbus wizard", "time-out", 5, 255, [] {
                          auto* wizard = new CMbusWizardDlg(0);
                          OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
                          f.page = &wizard->ProtocolPage();
                          f.id = CProtocolPage::kIdTimeout;
                          TakenByNext(f, wizard);
                          return f;
                      }});

    // The register areas and counts of the communication wizards' data
    // pages, corrected to the nearest the field takes as they are typed
    // and said, naming the range (registers of model 0: 0-7999; K counts
    // 0-255). The serial wizard corrects only numbers past the highest.
    const auto rsData = [](int id) {
        auto* wizard = new CRsWizardDlg(0);
        OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
        Click(*wizard, CWizardHostDlg::kIdNext);
        EXPECT_EQ(wizard->Step(), 1);
        f.page = &wizard->DataPage();
        f.id = id;
        return f;
    };
    const auto mbusPage = [](int step) {
        auto* wizard = new CMbusWizardDlg(0);
        OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
        for (int i = 0; i < step; ++i)
            Click(*wizard, CWizardHostDlg::kIdNext);
        EXPECT_EQ(wizard->Step(), step);
        f.page = step == 1 ? static_cast<QWidget*>(&wizard->DataPage()) : &wizard->FramePage();
        if (step == 1) { // taken when Next shows the frame page
            f.confirm = [wizard] { Click(*wizard, CWizardHostDlg::kIdNext); };
            f.taken = [wizard] { return wizard->Step() == 2; };
        }
        return f;
    };
    for (const int id : {CRsDataPage::kIdSendArea, CRsDataPage::kIdReceiveArea}) {
        NumberField row{"serial wizard", "area " + std::to_string(id), 0, 7999,
                        [rsData, id] { return rsData(id); }};
        row.refusedAsTyped = row.onlyAbove = true;
        fields.push_back(std::move(row));
        NumberField mbus{"Modbus wizard", "area " + std::to_string(id), 0, 7999, [mbusPage, id] {
                             OpenField f = mbusPage(1);
                             f.id = id;
                             return f;
                         }};
        mbus.refusedAsTyped = true;
        fields.push_back(std::move(mbus));
    }
    for (const int id : {CRsDataPage::kIdSendCount, CRsDataPage::kIdReceiveCount}) {
        NumberField row{"serial wizard", "count " + std::to_string(id), 0, 255,
                        [rsData, id] { return rsData(id); }};
        row.refusedAsTyped = true;
        fields.push_back(std::move(row));
    }
    // The Modbus frame's slave address and the register its reply is
    // stored from, refused as they are typed with the page's own texts.
    NumberField slave{"Modbus wizard", "slave", 1, 255, [mbusPage] {
                          OpenField f = mbusPage(2);
                          ClickBox(*f.page, CMbusFramePage::kIdFrameMode);
                          f.id = CMbusFramePage::kIdSlave;
                          return f;
                      }};
    slave.refusedAsTyped = true;
    slave.message = [](int64_t) { return ResourceString(CMbusFramePage::kSlaveRefused); };
    fields.push_back(std::move(slave));
    NumberField store{"Modbus wizard", "store register", 0, 7999, [mbusPage] {
                          OpenField f = mbusPage(2);
                          ClickBox(*f.page, CMbusFramePage::kIdFrameMode);
                          Choose(*f.page, CMbusFramePage::kIdFunction, wizards::ReadRegisters);
                          ClickBox(*f.page, CMbusFramePage::kIdStore);
                          f.id = CMbusFramePage::kIdStoreRegister;
                          return f;
                      }};
    store.refusedAsTyped = true;
    store.message = [](int64_t) { return ResourceString(62914) + " " + IntegerRangeMessage(0, 7999); };
    fields.push_back(std::move(store));

    // The counter wizard's M and S output numbers, up to the family's last
    // (model 0). Y numbers, in octal digits, have the counter wizard's
    // test.
    const struct {
        const char* name;
        int kind;
        int64_t max;
    } outputs[] = {{"output M", 1, 7679}, {"output S", 2, 4095}};
    for (const auto& o : outputs) {
        NumberField row{"high-speed counter wizard", o.name, 0, o.max, [o] {
                            auto* wizard = new wizards::CHscWizardDlg(0, CurrentModel().Ranges());
                            OpenField f = Shown(std::unique_ptr<QDialog>(wizard));
                            Click(*wizard, CWizardHostDlg::kIdNext);
                            EXPECT_EQ(wizard->Step(), 1);
                            auto& compare = wizard->ComparePage();
                            ClickBox(compare, 1195);
                            Choose(compare, 1198, o.kind);
                            f.page = &compare;
                            f.id = 1025;
                            return f;
                        }};
        row.refusedAsTyped = true;
        fields.push_back(std::move(row));
    }

    // The station's identification values, one byte each.
    fields.push_back({"station ID", "value", 0, 255, [] {
                          auto ids = std::make_shared<StationIdentifications>();
                          OpenField f = Shown(std::make_unique<CIdSettingDlg>(*ids, false, 5, 12));
                          f.keep = ids;
                          f.page = f.dialog.get();
                          f.id = CIdSettingDlg::kIdValue;
                          return f;
                      }});
    for (size_t i = 0; i < CIdSetting4Dlg::kIdValues.size(); ++i)
        fields.push_back({"station IDs", "value " + std::to_string(i + 1), 0, 255, [i] {
                              auto ids = std::make_shared<StationIdentifications>();
                              OpenField f = Shown(std::make_unique<CIdSetting4Dlg>(*ids, false, 0));
                              f.keep = ids;
                              f.page = f.dialog.get();
                              f.id = CIdSetting4Dlg::kIdValues[i];
                              return f;
                          }});
    fields.push_back({"cartridge", "number", 1, 255, [] {
                          OpenField f = Shown(std::make_unique<CCartridgeDlg>());
                          ClickBox(*f.dialog, CCartridgeDlg::kIdWithNumber);
                          f.page = f.dialog.get();
                          f.id = CCartridgeDlg::kIdNumber;
                          return f;
                      }});

    // The controller's clock: each field one BCD byte, the year its two
    // digits within the century.
    const struct {
        const char* name;
        int id;
        int32_t min, max;
    } clock[] = {{"hour", CRtcDlg::kIdHour, 0, 23},     {"minute", CRtcDlg::kIdMinute, 0, 59},
                 {"second", CRtcDlg::kIdSecond, 0, 59}, {"month", CRtcDlg::kIdMonth, 1, 12},
                 {"day", CRtcDlg::kIdDay, 1, 31},       {"year", CRtcDlg::kIdYear, 2000, 2099}};
    for (const auto& c : clock) {
        NumberField row{"clock", c.name, c.min, c.max, [c] {
                            // The exchanges are counted, not run: the first
                            // reads the clock at opening, any other sends it.
                            struct Kept {
                                OnlineState online;
                                int exchanges = 0;
                            };
                            auto kept = std::make_shared<Kept>();
                            auto* dialog = new CRtcDlg(
                                std::make_shared<ClockSettingSession>(kept->online),
                                [k = kept.get()](CRtcDlg::Job, std::function<void(int32_t)> done) {
                                    ++k->exchanges;
                                    done(0);
                                    return true;
                                });
                            OpenField f = Shown(std::unique_ptr<QDialog>(dialog));
                            f.keep = kept;
                            f.page = dialog;
                            f.id = c.id;
                            f.confirm = [dialog] { Click(*dialog, CRtcDlg::kIdSet); };
                            f.taken = [k = kept.get()] { return k->exchanges > 1; };
                            return f;
                        }};
        if (c.id == CRtcDlg::kIdYear)
            row.message = [](int64_t) { return ResourceString(kMsgClockYearRange); };
        fields.push_back(std::move(row));
    }

    // The parameters: a digital module's filter time and the four ID bytes
    // of a model of four ports.
    fields.push_back({"digital module", "value", 0, 60, [] {
                          std::shared_ptr<ProjectDocument> doc = ParamsDocument(0);
                          OpenField f = Shown(std::make_unique<CDigitalModuleDlg>(*doc, 2));
                          f.keep = doc;
                          ClickBox(*f.dialog, 1046);
                          f.page = f.dialog.get();
                          f.id = CDigitalModuleDlg::kIdValue;
                          return f;
                      }});
    for (size_t i = 0; i < CParamPasswordPage::kIdValues.size(); ++i) {
        NumberField row{"PLC parameters", "ID value " + std::to_string(i + 1), 0, 255, [i] {
                            struct Kept {
                                std::unique_ptr<ProjectDocument> doc = ParamsDocument(0x1201);
                                StationIdentifications ids;
                                ParamDialogContext context;
                            };
                            auto kept = std::make_shared<Kept>();
                            kept->context.doc = kept->doc.get();
                            kept->context.family = ModelModeOf(0x1201);
                            kept->context.ids = &kept->ids;
                            kept->context.hardwareVersion = 12;
                            kept->context.firmwareVersion = 1302; // four values, the fourth port's too
                            auto* dialog = new CPlcParamDlg(kept->context);
                            OpenField f = Shown(std::unique_ptr<QDialog>(dialog));
                            f.keep = kept;
                            QTabBar* bar = dialog->Tabs().tabBar();
                            QTest::mouseClick(
                                bar, Qt::LeftButton, {},
                                bar->tabRect(dialog->Tabs().indexOf(&dialog->PasswordPage())).center());
                            f.page = &dialog->PasswordPage();
                            f.id = CParamPasswordPage::kIdValues[i];
                            return f;
                        }};
        // The first is the station number, taken at once as it is typed.
        row.refusedAsTyped = row.takenAsTyped = i == 0;
        fields.push_back(std::move(row));
    }

    // Set Device Value: the value in the type's field, decimal, for a device
    // that takes it, written to the fake controller.
    const struct {
        const char* name;
        int32_t type;
        int id;
        int64_t min, max;
    } setValue[] = {{"16-bit value", 0, CSetValueDlg::kIdValue16, -32768, 32767},
                    {"32-bit value", 1, CSetValueDlg::kIdValue32, INT32_MIN, INT32_MAX},
                    {"unsigned 16-bit value", 3, CSetValueDlg::kIdValueUnsigned, 0, 65535}};
    for (const auto& v : setValue)
        fields.push_back({"Set Device Value", v.name, v.min, v.max, [v] {
                              auto host = std::make_shared<GraphTestHost>();
                              EXPECT_TRUE(host->rig.Connect(Transport::Pty));
                              auto* dialog = new CSetValueDlg(*host);
                              dialog->m_strWordDevice = "D100";
                              dialog->m_nValueType = v.type;
                              OpenField f = Shown(std::unique_ptr<QDialog>(dialog));
                              f.keep = host;
                              f.page = dialog;
                              f.id = v.id;
                              host->rig.Fake().ClearFrames();
                              f.taken = [dialog, h = host.get()] {
                                  EXPECT_TRUE(WaitFor([dialog] { return !dialog->Writing(); }));
                                  return !h->rig.Fake().Frames().empty();
                              };
                              return f;
                          }});

    // The simulator's input rule: the delay in milliseconds of a day, and
    // each value in the width of the element type chosen beside it (a bit,
    // a word, a double word).
    using Page = CSimRulePage;
    const struct {
        const char* name;
        int id, typeId, elementId;
        int32_t type;
        int64_t min, max;
    } simRule[] = {
        {"delay", Page::kIdDelay, 0, 0, 0, 0, kMaxSimRuleDelayMs},
        {"first value, a bit", Page::kIdValue1, Page::kIdType1, Page::kIdElement1, 0, 0, 1},
        {"first value, a word", Page::kIdValue1, Page::kIdType1, Page::kIdElement1, 1, -32768, 32767},
        {"first value, a double word", Page::kIdValue1, Page::kIdType1, Page::kIdElement1, 2, INT32_MIN,
         INT32_MAX},
        {"action value, a bit", Page::kIdActionValue, Page::kIdActionType, Page::kIdActionElement, 0, 0, 1},
        {"action value, a word", Page::kIdActionValue, Page::kIdActionType, Page::kIdActionElement, 1, -32768,
         32767},
    };
    for (const auto& r : simRule)
        fields.push_back({"simulator settings", r.name, r.min, r.max, [r] {
                              auto rules = std::make_shared<std::vector<SimulationInputRule>>();
                              CControllerModel model;
                              model.SetDeviceRanges(0);
                              auto* dialog = new CSimSettingsDlg(*rules, 0, model.Ranges());
                              OpenField f = Shown(std::unique_ptr<QDialog>(dialog));
                              f.keep = rules;
                              Click(*dialog, CSimSettingsDlg::kIdAdd);
                              if (r.type != 0) {
                                  Choose(*dialog->Page(), r.typeId, r.type);
                                  TypeOver(*dialog->Page(), r.elementId, "D10");
                              }
                              f.page = dialog->Page();
                              f.id = r.id;
                              return f;
                          }});

    // Print setup: the step range of a program of 120 steps.
    for (const int id : {CPrintDataPage::kIdFirstStep, CPrintDataPage::kIdLastStep})
        fields.push_back(
            {"print setup", id == CPrintDataPage::kIdFirstStep ? "first step" : "last step", 0, 120, [id] {
                 auto host = std::make_shared<FakePrintHost>();
                 FillSmallProject(*host);
                 host->settings.aPrograms = {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}};
                 auto* dialog = new CPrintSetupDlg(*host, [] {});
                 OpenField f = Shown(std::unique_ptr<QDialog>(dialog));
                 f.keep = host;
                 CCJTreeCtrl& tree = *dialog->DataPage()->Tree();
                 ClickOn(tree, tree.FindItemByData(2), TreeHit::OnItemLabel);
                 f.page = dialog->DataPage();
                 f.id = id;
                 // Taken, the edit keeps it; refused, it shows the range before again.
                 auto typed = std::make_shared<QString>();
                 QLineEdit* edit = EditOf(*f.page, id);
                 f.confirm = [dialog, edit, typed] {
                     *typed = edit->text();
                     Click(*dialog->DataPage(), CPrintDataPage::kIdApplyRange);
                 };
                 f.taken = [edit, typed] { return edit->text() == *typed; };
                 return f;
             }});

    // The graph monitor's sampling period, in milliseconds of 32 bits; zero
    // would hold no time at all.
    NumberField period{"graph monitor settings", "period", 1, INT32_MAX, [] {
                           OpenField f = Shown(std::make_unique<CGraphSettingsDlg>());
                           f.page = f.dialog.get();
                           f.id = CGraphSettingsDlg::kIdPeriod;
                           return f;
                       }};
    period.message = [](int64_t value) {
        return value < 1 ? ResourceString(kGraphNotPositiveText) : IntegerRangeMessage(1, INT32_MAX);
    };
    fields.push_back(std::move(period));

    // The comment area in blocks of ten, up to the program's capacity of
    // model 0 (8000 steps); past it the page says the comments outgrow it.
    NumberField blocks{"PLC parameters", "comment blocks", 0, 800, [] {
                           struct Kept {
                               std::unique_ptr<ProjectDocument> doc = ParamsDocument(0);
                               ParamDialogContext context;
                           };
                           auto kept = std::make_shared<Kept>();
                           kept->context.doc = kept->doc.get();
                           kept->context.family = ModelModeOf(0);
                           auto* dialog = new CPlcParamDlg(kept->context);
                           OpenField f = Shown(std::unique_ptr<QDialog>(dialog));
                           f.keep = kept;
                           f.page = &dialog->CapacityPage();
                           f.id = CParamCapacityPage::kIdBlocks;
                           // Taken, the capacity is what was typed.
                           QLineEdit* edit = EditOf(*f.page, f.id);
                           auto typed = std::make_shared<QString>();
                           f.confirm = [dialog, edit, typed] {
                               *typed = edit->text();
                               Click(dialog->CapacityPage(), CParamCapacityPage::kIdApply);
                           };
                           f.taken = [typed, k = kept.get()] {
                               return QString::number(k->doc->commentCapacity / 10) == *typed;
                           };
                           return f;
                       }};
    blocks.message = [](int64_t value) {
        return value < 0 ? IntegerRangeMessage(0, 800) : ResourceString(kMsgCommentsTooLarge);
    };
    fields.push_back(std::move(blocks));

    // A new value table's range, D numbers of model 0 (0-7999), the other
    // end at its limit: anything else names the kind's numbers, a first
    // above the last says so.
    for (const int id : {CNewTableDlg::kIdFirst, CNewTableDlg::kIdLast}) {
        NumberField row{"new value table", id == CNewTableDlg::kIdFirst ? "first" : "last", 0, 7999, [id] {
                            auto tables = std::make_shared<std::vector<DeviceValueTable>>();
                            OpenField f = Shown(std::make_unique<CNewTableDlg>(*tables, CurrentModel()));
                            f.keep = tables;
                            TypeOver(*f.dialog, CNewTableDlg::kIdLast, "7999");
                            f.page = f.dialog.get();
                            f.id = id;
                            return f;
                        }};
        // The texts themselves are the naming dialogs' test's.
        row.message = [id](int64_t value) {
            const bool firstAboveLast = id == CNewTableDlg::kIdFirst && value > 7999 && value <= INT32_MAX;
            return TableRangeRefusal(0, CurrentModel().Ranges(), ValueTableKind::D, "D",
                                     firstAboveLast ? 8000 : 0, firstAboveLast ? 7999 : 0);
        };
        fields.push_back(std::move(row));
    }

    // The cam table's header values, 32 bits each.
    for (const int id : {CCamTableDlg::kIdValue1022, CCamTableDlg::kIdValue1093, CCamTableDlg::kIdValue1142,
                         CCamTableDlg::kIdValue1144})
        fields.push_back({"cam table", std::to_string(id), INT32_MIN, INT32_MAX, [id] {
                              OpenField f = Shown(
                                  std::make_unique<CCamTableDlg>(CamTableSet{}, CCamTableDlg::Transfers{}));
                              f.page = f.dialog.get();
                              f.id = id;
                              return f;
                          }});
    return fields;
}

TEST_F(NumberFieldsOfEveryDialog, EachTakesItsLimitsAndRefusesPastThemNamingTheRange) {
    for (const NumberField& field : Fields()) {
        std::vector<std::string> typed{std::to_string(field.min), std::to_string(field.max),
                                       std::to_string(field.min - 1), std::to_string(field.max + 1)};
        // Past any 32-bit number, however the field keeps it.
        typed.push_back(field.min < 0 ? "-99999999999" : "99999999999");
        for (const std::string& text : typed) {
            SCOPED_TRACE(field.dialog + ": " + field.field + " " + text);
            TypeAndConfirm(field, text);
        }
    }
}

// A number typed into any of these fields is not dropped by Escape or the
// window's close unasked: the dialog asks whether to keep it, and Cancel
// there leaves it open with the number as typed.
TEST_F(NumberFieldsOfEveryDialog, EscapeOrCloseAfterTypingAsks) {
    for (const NumberField& field : Fields()) {
        if (field.takenAsTyped) continue;
        SCOPED_TRACE(field.dialog + ": " + field.field);
        OpenField open = field.open();
        const std::string typed = std::to_string(field.min == 0 && field.max > 0 ? 1 : field.max);
        TypeOver(*open.page, open.id, QString::fromStdString(typed));
        ui.shown.clear();
        ui.answers = {MsgBox::IdCancel};
        QTest::keyClick(EditOf(*open.page, open.id), Qt::Key_Escape);
        EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
        EXPECT_TRUE(open.dialog->isVisible());
        EXPECT_EQ(EditOf(*open.page, open.id)->text().toStdString(), typed);
        ui.shown.clear();
        ui.answers = {MsgBox::IdCancel};
        open.dialog->close();
        EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
        EXPECT_TRUE(open.dialog->isVisible());
        EXPECT_EQ(EditOf(*open.page, open.id)->text().toStdString(), typed);
        ui.answers.clear();
    }
}

} // namespace
} // namespace qv::test
