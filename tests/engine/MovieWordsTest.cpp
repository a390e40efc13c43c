#include "engine/MovieWords.h"

#include "engine/EngineTest.h"
#include "platform/base/Paths.h"

namespace kestro {

namespace {

class MovieWordsTest : public EngineTest {
protected:
    MovieWords wordsOf(const QString& url) { return MovieWords::of(QUrl(url), trailers); }
};

} // namespace

TEST_F(MovieWordsTest, file_isCalledByItsNameAndItsFolder)
{
    const MovieWords words = wordsOf(QStringLiteral("file:///films/Old%20Ones/The%20Cat.and.Dog.mp4"));
    EXPECT_EQ(words.title, "The Cat.and.Dog");
    EXPECT_EQ(words.origin, "Old Ones");
    EXPECT_EQ(words.place, "/films/Old Ones");
}

TEST_F(MovieWordsTest, folderBelowHome_beginsWithATilde)
{
    const QString mine = homeFolder();
    EXPECT_EQ(wordsOf(QStringLiteral("file://%1/Videos/a.mp4").arg(mine)).place, "~/Videos");
    EXPECT_EQ(wordsOf(QStringLiteral("file://%1/a.mp4").arg(mine)).place, "~");
    EXPECT_EQ(wordsOf(QStringLiteral("file://%1s/a.mp4").arg(mine)).place, mine + "s");
    EXPECT_EQ(wordsOf(QStringLiteral("file:///a.mp4")).origin, "/");
}

TEST_F(MovieWordsTest, remoteMovie_isCalledByItsHost_withoutSecrets)
{
    const MovieWords words = wordsOf(QStringLiteral("https://ada:secret@films.example:8080/x/cat.mp4?key=1"));
    EXPECT_EQ(words.title, "cat");
    EXPECT_EQ(words.origin, "films.example");
    EXPECT_EQ(words.place, "films.example");
    EXPECT_EQ(wordsOf(QStringLiteral("https://films.example/")).title, "films.example");
}

TEST_F(MovieWordsTest, trailer_isCalledByItsNameAndYear)
{
    const QString url = QStringLiteral("http://site.example/trailers/maker/the_cat/cat-tlr1_h480.mov");
    trailers.trailers = {QUrl(url)};
    const MovieWords words = wordsOf(url);
    EXPECT_EQ(words.title, "cat-tlr1_h480");
    EXPECT_EQ(words.origin, "the_cat, 2026");
}

TEST_F(MovieWordsTest, text_isOneLine_thatTurnsNoDirection)
{
    EXPECT_EQ(shownText(QStringLiteral("a\n\tb\x1b[1m c ")), "a b[1m c");
    EXPECT_EQ(shownText(QStringLiteral("abc\u202egpj.exe\u2066")), "abcgpj.exe");
    EXPECT_EQ(shownText(QStringLiteral("\u306f\u3058\u3081")), QStringLiteral("\u306f\u3058\u3081"));
    EXPECT_EQ(shownText(QString(5000, u'x')).size(), 300);
}

} // namespace kestro
