#include "host/doctor/DoctorRun.h"
#include "host/doctor/EntriesExamination.h"
#include "host/doctor/Examinations.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <atomic>
#include <gtest/gtest.h>
#include <semaphore>

namespace kestro {

namespace {

using std::chrono::milliseconds;

/// One whose answer the test brings, or never brings.
class HeldExamination final : public Examination {
public:
    HeldExamination(QString title, Done& held)
        : Examination(std::move(title))
        , m_held(held)
    {
    }
    void begin(Done done) override { m_held = std::move(done); }

private:
    Done& m_held;
};

std::unique_ptr<Examination> quick(const QString& title, const Finding& finding)
{
    return std::make_unique<QuickExamination>(title, [finding] { return Findings{finding}; });
}

QList<Chapter> chaptersOf(DoctorRun& run)
{
    QList<Chapter> told;
    run.begin([&told](const QList<Chapter>& chapters) { told = chapters; });
    EXPECT_TRUE(waitUntil([&told] { return !told.isEmpty(); }));
    return told;
}

Findings found(Examination& examination)
{
    Findings findings;
    bool isDone = false;
    examination.begin([&](const Findings& all) {
        findings = all;
        isDone = true;
    });
    EXPECT_TRUE(waitUntil([&isDone] { return isDone; }));
    return findings;
}

QList<QUrl> entries(int count)
{
    QList<QUrl> urls;
    for (int index = 0; index < count; ++index)
        urls += QUrl(QStringLiteral("file:///movies/%1.mov").arg(index));
    return urls;
}

QString script(const QTemporaryDir& folder, const char* line)
{
    QFile file(folder.filePath(QStringLiteral("script")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "cannot write a script";
    file.write(QByteArray("#!/bin/sh\n") + line + '\n');
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file.fileName();
}

Findings openAny(const QUrl& entry)
{
    return {fine(entry.fileName())};
}

} // namespace

TEST(Doctor, tellsTheChaptersInTheirOrder_whenTheFirstAnswersLast)
{
    Examination::Done first;
    DoctorRun::Examinations all;
    all.push_back(std::make_unique<HeldExamination>(QStringLiteral("A"), first));
    all.push_back(quick(QStringLiteral("B"), fine(QStringLiteral("b"))));
    DoctorRun run(std::move(all), milliseconds(60'000));
    QList<Chapter> told;
    run.begin([&told](const QList<Chapter>& chapters) { told = chapters; });
    EXPECT_TRUE(told.isEmpty());
    first({fine(QStringLiteral("a"))});
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].findings, Findings{fine(QStringLiteral("a"))});
    EXPECT_EQ(told[1].title, QStringLiteral("B"));
}

TEST(Doctor, saysThatSomethingDoesNotAnswer_whenItNeverDoes)
{
    Examination::Done never;
    DoctorRun::Examinations all;
    all.push_back(std::make_unique<HeldExamination>(QStringLiteral("A"), never));
    all.push_back(quick(QStringLiteral("B"), fine(QStringLiteral("b"))));
    DoctorRun run(std::move(all), milliseconds(20));
    const auto told = chaptersOf(run);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].findings, Findings{noAnswer(milliseconds(20))});
    EXPECT_EQ(told[1].findings, Findings{fine(QStringLiteral("b"))});
    never({fine(QStringLiteral("late"))}); // changes nothing any more
    EXPECT_TRUE(isBroken(told));
}

TEST(Doctor, slowExamination_saysThatItDoesNotAnswer_whenItsLookNeverEnds)
{
    const auto hold = std::make_shared<std::binary_semaphore>(0);
    SlowExamination slow(QStringLiteral("a look that hangs"), milliseconds(20), [hold] {
        hold->acquire();
        return Findings{};
    });
    EXPECT_EQ(found(slow), Findings{noAnswer(milliseconds(20))});
    hold->release();
}

TEST(Doctor, slowExamination_tellsWhatItFound)
{
    SlowExamination slow(QStringLiteral("a look that ends"), milliseconds(60'000),
                         [] { return Findings{fine(QStringLiteral("seen"))}; });
    EXPECT_EQ(found(slow), Findings{fine(QStringLiteral("seen"))});
}

TEST(Doctor, entries_areToldInTheirOrder_andAtMostEightAreOpenAtATime)
{
    static std::atomic<int> open = 0;
    static std::atomic<int> most = 0;
    EntriesExamination examination(entries(40), milliseconds(60'000), [](const QUrl& entry) {
        const int now = ++open;
        for (int before = most; before < now && !most.compare_exchange_weak(before, now);) {
        }
        --open;
        return openAny(entry);
    });
    const Findings findings = found(examination);
    ASSERT_EQ(findings.size(), 40);
    EXPECT_EQ(findings[0].words, QStringLiteral("0.mov"));
    EXPECT_EQ(findings[39].words, QStringLiteral("39.mov"));
    EXPECT_LE(most, 8);
}

TEST(Doctor, entries_areOpenedOnlyUpToTwoHundred_andTheRestIsCounted)
{
    EntriesExamination examination(entries(203), milliseconds(60'000), openAny);
    const Findings findings = found(examination);
    ASSERT_EQ(findings.size(), 201);
    EXPECT_EQ(findings.last().words, QStringLiteral("3 more were not opened"));
}

TEST(Doctor, entries_goOn_whenOneNeverOpens)
{
    const auto hold = std::make_shared<std::binary_semaphore>(0);
    EntriesExamination examination(entries(12), milliseconds(200), [hold](const QUrl& entry) {
        if (entry.fileName() == u"3.mov") hold->acquire();
        return openAny(entry);
    });
    const Findings findings = found(examination);
    ASSERT_EQ(findings.size(), 12);
    EXPECT_EQ(findings[3].verdict, Finding::Verdict::Broken);
    EXPECT_EQ(findings[3].words, QStringLiteral("file:///movies/3.mov: no answer"));
    EXPECT_EQ(findings[11].words, QStringLiteral("11.mov"));
    hold->release();
}

TEST(Doctor, entries_areBroken_whenThereAreNone)
{
    EntriesExamination examination({}, milliseconds(200), openAny);
    EXPECT_EQ(found(examination).first().verdict, Finding::Verdict::Broken);
}

TEST(Doctor, openEntry_saysWhatIsWrong_whenThereIsNoFile)
{
    SlowExamination slow(QStringLiteral("an entry without a file"), milliseconds(60'000), [] {
        return openEntry(QUrl(QStringLiteral("file:///nowhere/a.mov"))) +
               openEntry(QUrl(QStringLiteral("file:///nowhere/a.swf")));
    });
    const Findings findings = found(slow);
    ASSERT_EQ(findings.size(), 2);
    for (const Finding& finding : findings) {
        EXPECT_EQ(finding.verdict, Finding::Verdict::Broken);
        EXPECT_TRUE(finding.words.endsWith(u": no such file")) << qPrintable(finding.words);
        EXPECT_FALSE(finding.remedy.isEmpty());
    }
}

TEST(Doctor, graphics_areBroken_whenADriverCrashesOrTheProgramSaysNothing)
{
    QTemporaryDir folder;
    const QString crashing = script(folder, "kill -SEGV $$");
    EXPECT_EQ(found(*graphicsExaminationBy(crashing)).first().words,
              QStringLiteral("a driver crashed (signal 11)"));
    const QString silent = script(folder, "exit 1");
    EXPECT_EQ(found(*graphicsExaminationBy(silent)).first().words,
              QStringLiteral("the display cannot be reached"));
    const auto missing = found(*graphicsExaminationBy(folder.filePath(QStringLiteral("none"))));
    EXPECT_EQ(missing.first().verdict, Finding::Verdict::Broken);
}

TEST(Doctor, graphics_areWhatTheProgramSays)
{
    QTemporaryDir folder;
    const QString telling = script(folder, "echo '[{\"verdict\":\"fine\",\"words\":\"drawn\"}]'");
    EXPECT_EQ(found(*graphicsExaminationBy(telling)), Findings{fine(QStringLiteral("drawn"))});
}

TEST(Doctor, text_saysHowManyAreNotFine)
{
    const QString text =
        textOf({{QStringLiteral("A"),
                 {fine(QStringLiteral("a")), better(QStringLiteral("b"), QStringLiteral("c")),
                  broken(QStringLiteral("d"), QStringLiteral("e"))}}});
    EXPECT_EQ(text, QStringLiteral("A\n"
                                   "  fine    a\n"
                                   "  better  b\n"
                                   "          > c\n"
                                   "  broken  d\n"
                                   "          > e\n"
                                   "Broken: 1; could be better: 1.\n"));
    EXPECT_EQ(textOf({{QStringLiteral("A"), {fine(QStringLiteral("a"))}}}),
              QStringLiteral("A\n  fine    a\nNothing is broken.\n"));
}

TEST(Doctor, text_showsNoSecretAndNoHome)
{
    qputenv("KESTRO_HOME", "/home/ada");
    const QString text =
        textOf({{QStringLiteral("A"),
                 {broken(QStringLiteral("https://ada:lovelace@site.org/m.mov?key=12345678: refused"),
                         QStringLiteral("see /home/ada/a.mov, /data/home/ada/b.mov"))}}});
    qunsetenv("KESTRO_HOME");
    EXPECT_FALSE(text.contains(u"lovelace")) << qPrintable(text);
    EXPECT_FALSE(text.contains(u"12345678")) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"> see ~/a.mov, /data/home/ada/b.mov\n")) << qPrintable(text);
}

TEST(Doctor, finding_comesBackFromItsJson)
{
    const Finding one = better(QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_EQ(Finding::from(one.json()), one);
    EXPECT_EQ(Finding::from({}).verdict, Finding::Verdict::Broken);
}

TEST(Doctor, json_saysWhetherSomethingIsBroken)
{
    EXPECT_FALSE(
        jsonOf({{QStringLiteral("A"), {better(QStringLiteral("b"), {})}}}).value(u"isBroken").toBool(true));
    const auto json = jsonOf({{QStringLiteral("A"), {broken(QStringLiteral("b"), {})}}});
    EXPECT_TRUE(json.value(u"isBroken").toBool());
    EXPECT_EQ(json.value(u"chapters").toArray().first().toObject().value(u"title").toString(),
              QStringLiteral("A"));
}

} // namespace kestro
