// The settings dialog: the two lists and their buttons, Enter in the name
// fields, the thinking time, the sound previews and how the dialog closes.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/patience.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include "core/draw.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

// Drives the settings dialog through real clicks and keys, and checks both its widgets and the
// globals TimeChoice and CategoriesEmpty that it changes.
class TestSettings : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override { settings::Show(*app_); }

private slots:
    void startsAsDesigned()
    {
        AppFixture& app = *app_;
        QCOMPARE(app.settings->windowTitle(), QStringLiteral("Inställningar"));
        // Because the minimum size equals the maximum, the dialog stays at 567 × 508 and cannot be
        // resized.
        QCOMPARE(app.settings->size(), QSize(567, 508));
        QCOMPARE(app.settings->minimumSize(), app.settings->maximumSize());
        // TimeChoice starts at 0 even though a radio button is ticked, because nothing is copied
        // into it until the dialog is accepted.
        QCOMPARE(TimeChoice, 0);
        QVERIFY(CategoriesEmpty);
        // The add, remove and save buttons start disabled, while Button6 and the four previews
        // start enabled.
        for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button5"})
            QVERIFY2(!app.Setting(name)->isEnabled(), name);
        for (const char* name : {"Button6", "Pre1", "Pre2", "Pre3", "Pre4"})
            QVERIFY2(app.Setting(name)->isEnabled(), name);
        QCOMPARE(app.settings->ShowBanner(), false);
        QCOMPARE(app.settings->MarkLeader(), true);
        QCOMPARE(app.settings->EndSoundWanted(), true);
        // The default end sound is SLUT0.wav, the same file the first preview plays.
        QCOMPARE(app.settings->ChosenEndSoundFile(), std::optional<QString>("SLUT0.wav"));
        // RadioButton4 is the default thinking time, which Enter on OK later turns into code 5.
        QVERIFY(app.Setting<QRadioButton>("RadioButton4")->isChecked());
    }

    void firstCategoryTicksTheBannerLaterOnesLeaveIt()
    {
        AppFixture& app = *app_;
        auto* banner = app.Setting<QCheckBox>("CheckBox1");
        QVERIFY(!banner->isChecked());
        // The banner box follows the categories only once: the first addition ticks it, and after
        // the user unticks it, the second addition leaves it alone.
        settings::AddCategory(app, "Djur");
        QVERIFY(banner->isChecked());
        QVERIFY(!CategoriesEmpty);
        settings::ClickMark(banner);
        QVERIFY(!banner->isChecked());
        settings::AddCategory(app, "Växter");
        QVERIFY(!banner->isChecked());
        QCOMPARE(settings::Categories(app), (QStringList{"Djur", "Växter"}));
    }

    void emptyingTheCategoriesUnticksTheBannerAndArmsTheRuleAgain()
    {
        AppFixture& app = *app_;
        auto* banner = app.Setting<QCheckBox>("CheckBox1");
        auto* remove = app.Setting<QPushButton>("Button2");
        // Removing the only category unticks the banner and sets CategoriesEmpty again, which lets
        // the next first addition tick the banner once more.
        settings::AddCategory(app, "Djur");
        settings::ClickRow(app.Setting<QListWidget>("ListBox1"), 0);
        AppFixture::Click(remove);
        QVERIFY(settings::Categories(app).isEmpty());
        QVERIFY(!banner->isChecked());
        QVERIFY(CategoriesEmpty);

        // The button stays enabled; a press on the empty list unticks again.
        settings::ClickMark(banner);
        // Emptying the list does not disable the remove button, and pressing it on the empty list
        // still unticks the banner.
        QVERIFY(remove->isEnabled());
        AppFixture::Click(remove);
        QVERIFY(!banner->isChecked());

        // Städer counts as a fresh first category, so the banner is ticked again.
        settings::AddCategory(app, "Städer");
        QVERIFY(banner->isChecked());
    }

    void removingTheMiddleOfThree_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("removeButton");
        // Each row pairs a list with its remove button, so one body checks both lists.
        QTest::newRow("categories") << QByteArray("ListBox1") << QByteArray("Button2");
        QTest::newRow("participants") << QByteArray("ListBox2") << QByteArray("Button4");
    }
    void removingTheMiddleOfThree()
    {
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, removeButton);
        AppFixture& app = *app_;
        auto* box = app.Setting<QListWidget>(list.constData());
        auto* remove = app.Setting<QPushButton>(removeButton.constData());
        const bool categories = list == "ListBox1";
        for (const QString& text : QStringList{"Ett", "Två", "Tre"})
            categories ? settings::AddCategory(app, text) : settings::AddParticipant(app, text);
        // With no row selected, the remove button stays disabled.
        QVERIFY(!remove->isEnabled());

        settings::ClickRow(box, 1);
        QVERIFY(remove->isEnabled());
        AppFixture::Click(remove);
        QCOMPARE(settings::Items(box), (QStringList{"Ett", "Tre"}));
        // Removal clears the selection but leaves the button enabled, so the next press removes
        // nothing.
        QVERIFY(box->selectedItems().isEmpty());
        QVERIFY(remove->isEnabled());

        AppFixture::Click(remove);
        QCOMPARE(settings::Items(box), (QStringList{"Ett", "Tre"}));
    }

    void selectionByKeyboardOrMouseSetsTheRemoveButton()
    {
        AppFixture& app = *app_;
        auto* box = app.Setting<QListWidget>("ListBox2");
        auto* remove = app.Setting<QPushButton>("Button4");
        settings::AddParticipant(app, "Ali");
        settings::AddParticipant(app, "Bea");
        box->setFocus();
        // Down on the focused list selects a row, which enables remove just as a mouse selection
        // does.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->selectedItems().size(), 1);
        QVERIFY(remove->isEnabled());
        // Ctrl-click takes the selection away again.
        const QListWidgetItem* selected = box->selectedItems().constFirst();
        // A Ctrl-click at the centre of the selected row deselects it, and remove is disabled
        // again.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::ControlModifier, box->visualItemRect(selected).center());
        QVERIFY(box->selectedItems().isEmpty());
        QVERIFY(!remove->isEnabled());
    }

    void enterInANameField_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("items");
        // Enter adds the field's text exactly as typed, with no trimming, so " Åsa Ö " and a name
        // of three spaces are both kept, while an empty field adds nothing.
        QTest::newRow("empty category") << QByteArray("Edit1") << QByteArray("ListBox1") << QString() << QStringList();
        QTest::newRow("category") << QByteArray("Edit1") << QByteArray("ListBox1") << "Djur" << QStringList{"Djur"};
        QTest::newRow("empty participant")
            << QByteArray("Edit2") << QByteArray("ListBox2") << QString() << QStringList();
        QTest::newRow("participant") << QByteArray("Edit2") << QByteArray("ListBox2") << " Åsa Ö "
                                     << QStringList{" Åsa Ö "};
        QTest::newRow("spaces only") << QByteArray("Edit2") << QByteArray("ListBox2") << "   " << QStringList{"   "};
    }
    void enterInANameField()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, items);
        AppFixture& app = *app_;
        auto* edit = app.Setting<QLineEdit>(field.constData());
        edit->setFocus();
        settings::Type(edit, typed);
        // The spy is made after typing and must stay at 0, because Return is handled before
        // QLineEdit emits returnPressed.
        QSignalSpy reachedTheField(edit, &QLineEdit::returnPressed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(settings::Items(app.Setting<QListWidget>(list.constData())), items);
        // After the key the field is empty and keeps focus, and the dialog stays open, so Enter in
        // a name field never acts as OK.
        QVERIFY(edit->text().isEmpty());
        QVERIFY(edit->hasFocus());
        QCOMPARE(reachedTheField.count(), 0);
        QVERIFY(app.settings->isVisible());
    }

    void addButtonsFollowTheirFields_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("addButton");
        QTest::newRow("categories") << QByteArray("Edit1") << QByteArray("Button1");
        QTest::newRow("participants") << QByteArray("Edit2") << QByteArray("Button3");
    }
    void addButtonsFollowTheirFields()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, addButton);
        AppFixture& app = *app_;
        auto* edit = app.Setting<QLineEdit>(field.constData());
        auto* add = app.Setting<QPushButton>(addButton.constData());
        // The add button follows whether the field is empty, not its trimmed text: one space
        // enables it, and deleting that space disables it.
        QVERIFY(!add->isEnabled());
        QTest::keyClick(edit, Qt::Key_Space);
        QVERIFY(add->isEnabled());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!add->isEnabled());
        settings::Type(edit, "Ny");
        AppFixture::Click(add);
        // Adding empties the field, so the button goes back to disabled and focus returns to the
        // field.
        QVERIFY(!add->isEnabled());
        QVERIFY(edit->hasFocus());
    }

    void saveListFollowsAdditionsAndRemovals()
    {
        AppFixture& app = *app_;
        auto* save = app.Setting<QPushButton>("Button5");
        auto* box = app.Setting<QListWidget>("ListBox2");
        // Button5 is enabled while the participant list holds names added through the dialog, and
        // goes off when the last one is removed.
        QVERIFY(!save->isEnabled());
        settings::AddParticipant(app, "Ali");
        QVERIFY(save->isEnabled());
        settings::AddParticipant(app, "Bea");
        settings::ClickRow(box, 0);
        AppFixture::Click(app.Setting("Button4"));
        QVERIFY(save->isEnabled());
        settings::ClickRow(box, 0);
        AppFixture::Click(app.Setting("Button4"));
        QVERIFY(box->count() == 0);
        QVERIFY(!save->isEnabled());
        // Names the scoreboard adds leave the button alone.
        app.settings->AppendParticipant("Cecilia");
        QVERIFY(!save->isEnabled());
    }

    void okCopiesTheTickedThinkingTime_data()
    {
        QTest::addColumn<QByteArray>("radio");
        QTest::addColumn<int>("code");
        // The codes run 1 to 8 in order of duration, from 30 seconds to 5 minutes, not by button
        // number: RadioButton8 gives 1 and RadioButton1 gives 2.
        QTest::newRow("30 sekunder") << QByteArray("RadioButton8") << 1;
        QTest::newRow("1 minut") << QByteArray("RadioButton1") << 2;
        QTest::newRow("1 minut 30 sekunder") << QByteArray("RadioButton2") << 3;
        QTest::newRow("2 minuter") << QByteArray("RadioButton3") << 4;
        QTest::newRow("2 minuter 30 sekunder") << QByteArray("RadioButton4") << 5;
        QTest::newRow("3 minuter") << QByteArray("RadioButton5") << 6;
        QTest::newRow("4 minuter") << QByteArray("RadioButton6") << 7;
        QTest::newRow("5 minuter") << QByteArray("RadioButton7") << 8;
    }
    void okCopiesTheTickedThinkingTime()
    {
        QFETCH(QByteArray, radio);
        QFETCH(int, code);
        AppFixture& app = *app_;
        auto* choice = app.Setting<QRadioButton>(radio.constData());
        settings::ClickMark(choice);
        QVERIFY(choice->isChecked());
        // Ticking alone copies nothing. TimeChoice changes only when OK is clicked, and the dialog
        // then hides with the Accepted result.
        QCOMPARE(TimeChoice, 0);
        AppFixture::Click(app.Setting("OKBtn"));
        QCOMPARE(TimeChoice, code);
        QVERIFY(!app.settings->isVisible());
        QCOMPARE(app.settings->result(), int(QDialog::Accepted));
    }

    void escIsOkButTheFrameCloseCopiesNothing()
    {
        AppFixture& app = *app_;
        // The dialog is hidden and the main window is shown and exposed, so the main window is on
        // screen during the visits and its timer can be checked after each one.
        app.settings->hide();
        app.mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainform, patience::Wait()));
        // Escape is treated as OK: the ticked five minutes becomes code 8, and the main window's
        // timer takes the interval for that code.
        app.VisitSettings([&] {
            QWidget* fiveMinutes = app.Setting("RadioButton7");
            settings::ClickMark(fiveMinutes);
            QTest::keyClick(fiveMinutes, Qt::Key_Escape);
            QVERIFY(!app.settings->isVisible());
        });
        QCOMPARE(TimeChoice, 8);
        QCOMPARE(app.mainform->Timer1Component().Interval(), core::TickIntervalForChoice(8));

        // Closing the frame copies nothing, so the code and the interval stay at 8, yet
        // RadioButton8 is still ticked at the next visit.
        app.VisitSettings([&] {
            settings::ClickMark(app.Setting("RadioButton8"));
            app.settings->close();
            QVERIFY(!app.settings->isVisible());
        });
        QCOMPARE(TimeChoice, 8);
        QCOMPARE(app.mainform->Timer1Component().Interval(), core::TickIntervalForChoice(8));
        app.VisitSettings([&] { QVERIFY(app.Setting<QRadioButton>("RadioButton8")->isChecked()); });
    }

    void enterPressesOnlyAFocusedButton()
    {
        AppFixture& app = *app_;
        // Return on the focused leader box neither closes the dialog nor copies a time, so Enter
        // is not passed on to OK from other widgets.
        QWidget* leader = app.Setting("CheckBox2");
        leader->setFocus();
        QTest::keyClick(leader, Qt::Key_Return);
        QVERIFY(app.settings->isVisible());
        QCOMPARE(TimeChoice, 0);

        // Return on OK itself accepts the dialog, copying code 5 from the default RadioButton4.
        QWidget* ok = app.Setting("OKBtn");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(!app.settings->isVisible());
        QCOMPARE(TimeChoice, 5);
    }

    void aPreviewLocksTheButtonsUntilItsSoundEnds()
    {
        AppFixture& app = *app_;
        const QList<QWidget*> previews = {app.Setting("Pre1"), app.Setting("Pre2"), app.Setting("Pre3"),
                                          app.Setting("Pre4")};
        platform::SoundPlayer& player = app.settings->PreComponent();
        // The previews number their files from 0, so the third one plays SLUT2.wav, and all four
        // previews stay disabled while it plays.
        AppFixture::Click(previews[2]);
        QCOMPARE(player.FileName(), QStringLiteral("SLUT2.wav"));
        QVERIFY(player.IsPlaying());
        for (QWidget* button : previews)
            QVERIFY(!button->isEnabled());
        // The fixture's sounds last a fifth of a second.
        QTRY_VERIFY_WITH_TIMEOUT(previews[0]->isEnabled(), patience::Wait());
        // Once the sound ends, every preview is enabled again, the player is closed and nothing
        // has been reported to the user.
        for (QWidget* button : previews)
            QVERIFY(button->isEnabled());
        QVERIFY(!player.IsOpen());
        QVERIFY(app.prompts.messages.isEmpty());
    }

    void okDuringAPreviewStopsItAndTheButtonsComeBackWhileHidden()
    {
        AppFixture& app = *app_;
        platform::SoundPlayer& player = app.settings->PreComponent();
        QWidget* first = app.Setting("Pre1");
        AppFixture::Click(first);
        QVERIFY(player.IsPlaying());
        // The spy is attached before OK, so the end notification that arrives after the player is
        // closed is not missed.
        QSignalSpy ended(&player, &platform::SoundPlayer::Notify);
        AppFixture::Click(app.Setting("OKBtn"));
        // OK closes the player at once and hides the dialog, and the buttons come back only when
        // Notify arrives, while the dialog is hidden.
        QVERIFY(!player.IsOpen());
        QVERIFY(!app.settings->isVisible());
        QVERIFY(ended.wait(patience::Wait()));
        QVERIFY(first->isEnabled());
        QVERIFY(app.Setting("Pre4")->isEnabled());
    }

    void aPreviewThatWillNotOpenIsReportedAndGivesTheButtonsBack()
    {
        // The suite's fixture is released first, so only the local one, built here with its own
        // arguments, exists during this test.
        app_.reset();
        AppFixture app({1, 2, 3});
        // Messages from building the fixture are cleared, so only the preview's report is
        // compared.
        app.prompts.messages.clear();
        settings::Show(app);
        AppFixture::Click(app.Setting("Pre1"));
        // The failure to open is reported through the fixture's prompts, naming SLUT0.wav, and
        // QTRY keeps polling for up to patience::Wait().
        QTRY_COMPARE_WITH_TIMEOUT(app.prompts.messages,
                                  QStringList{"Ljudet SLUT0.wav kan inte spelas: filen finns inte."}, patience::Wait());
        QTRY_VERIFY_WITH_TIMEOUT(!app.settings->PreComponent().IsOpen(), patience::Wait());
        // After the failed preview all four buttons are enabled and the player is closed, so a
        // second preview can play at once.
        for (const char* name : {"Pre1", "Pre2", "Pre3", "Pre4"})
            QVERIFY(app.Setting(name)->isEnabled());
        AppFixture::Click(app.Setting("Pre2"));
        QVERIFY(app.settings->PreComponent().IsPlaying());
    }
};

ORDILUNA_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
