#include "trailers/MovieCall.h"

#include "trailers/PageBase.h"

#include <gtest/gtest.h>
#include <string>

namespace kestro {

namespace {

const PageBase& studio()
{
    static const PageBase base = *PageBase::from("http://H/trailers/studio/");
    return base;
}

/// "URL, size", with "AC" for a package call's; "none" where there is no record.
std::string described(const std::optional<TrailerRecord>& record)
{
    if (!record) return "none";
    EXPECT_FALSE(record->date);
    EXPECT_TRUE(record->other.isEmpty());
    const std::string size = record->size ? record->size->toStdString() : "no size";
    return record->url.toStdString() + ", " + size + (record->ac ? ", AC" : "");
}

std::string ofObject(std::string_view text)
{
    return described(movieOfObjectCall(text, studio()));
}

std::string ofPackage(std::string_view text)
{
    return described(movieOfPackageCall(text, studio()));
}

} // namespace

TEST(MovieCall, objectCall_givesTheHref_whenThereIsOne)
{
    EXPECT_EQ(ofObject("'http://H/trailers/x/p.mov', '480', '204', 'href', 'http://H/trailers/x/t_480.mov'"),
              "http://H/trailers/x/t_480.mov, 480 x 204");
    EXPECT_EQ(ofObject("'http://H/x/p.mov','480','204','a','b','href','/x/t.mov'"),
              "http://H/x/t.mov, 480 x 204");
    EXPECT_EQ(ofObject("http://H/x/p.mov,480,204,href,/x/t.mov"), "http://H/x/t.mov, 480 x 204");
    EXPECT_EQ(ofObject("\"http://H/x/p.mov\",\"480\",\"204\",\"href\",\"/x/T.MOV\""),
              "http://H/x/T.MOV, 480 x 204");
}

TEST(MovieCall, objectCall_buildsOnThePosterWithItsFile_whenTheHrefIsRelative)
{
    EXPECT_EQ(ofObject("'http://H/x/p.mov','1','2','href','t.mov'"), "http://H/x/p.mov/t.mov, 1 x 2");
    EXPECT_EQ(ofObject("'http://H/x/p.mov','1','2','href','../t.mov'"), "http://H/x/t.mov, 1 x 2");
    EXPECT_EQ(ofObject("'p.mov','1','2','href','../t.mov'"), "http://H/trailers/studio/t.mov, 1 x 2");
}

TEST(MovieCall, objectCall_takesAWholeMovieURLAsItStands_whenItIsElsewhere)
{
    EXPECT_EQ(ofObject("'http://H/p.mov','1','2','href','https://other:8/t.mov'"),
              "https://other:8/t.mov, 1 x 2");
    EXPECT_EQ(ofObject("'p q.mov','1','2','href','http://H/t.mov'"), "http://H/t.mov, 1 x 2");
}

TEST(MovieCall, objectCall_givesThePoster_whenTheHrefLeadsNowhere)
{
    for (const char* href : {"#top", "http://other/t.mp4", "http:t.mov", "ftp:/t.mov", "t u.mov", ""})
        EXPECT_EQ(ofObject("'http://H/p.mov','1','2','href','" + std::string(href) + "'"),
                  "http://H/p.mov, 1 x 2")
            << href;
    EXPECT_EQ(ofObject("'p.mov','1','2'"), "http://H/trailers/studio/p.mov, 1 x 2");
    EXPECT_EQ(ofObject("'p.mov','1','2','HREF','/t.mov'"), "http://H/trailers/studio/p.mov, 1 x 2");
    EXPECT_EQ(ofObject("'p.mov','1','2', href,'/t.mov'"), "http://H/trailers/studio/p.mov, 1 x 2");
}

TEST(MovieCall, objectCall_takesTheFirstHref_whenThereAreTwo)
{
    EXPECT_EQ(ofObject("'p.mov','1','2','href','/a.mov','href','/b.mov'"), "http://H/a.mov, 1 x 2");
    EXPECT_EQ(ofObject("'href','/a.mov','2'"), "http://H/a.mov, --- x 2");
}

TEST(MovieCall, objectCall_givesNothing_whenTheResultIsNoMovie)
{
    EXPECT_EQ(ofObject("'p.jpg','1','2'"), "none");
    EXPECT_EQ(ofObject("'p.mov','1','2','href','/t.html'"), "none");
    EXPECT_EQ(ofObject("'p.mov?x','1','2'"), "none");
    EXPECT_EQ(ofObject("'p q.mov','1','2'"), "none");
}

TEST(MovieCall, objectCall_readsBareSides_withoutSpacesAndHighBytes)
{
    EXPECT_EQ(ofObject("'p.mov', 4 80\xa0, 204px"), "http://H/trailers/studio/p.mov, 480 x 204px");
    EXPECT_EQ(ofObject("'p.mov',' 480',\"'204'\""), "http://H/trailers/studio/p.mov,  480 x 204");
}

TEST(MovieCall, objectCall_writesThreeDashes_whenASideIsZeroOrNone)
{
    EXPECT_EQ(ofObject("'p.mov','','0'"), "http://H/trailers/studio/p.mov, --- x ---");
    EXPECT_EQ(ofObject("'p.mov',,'100%'"), "http://H/trailers/studio/p.mov, --- x 100%");
}

TEST(MovieCall, objectCall_isSkipped_whenArgumentsAreMissing)
{
    for (const char* text : {"", "'p.mov'", "'p.mov','1'", "'p.mov','1','2','href'", "'p.mov','1','href'"})
        EXPECT_EQ(ofObject(text), "none") << text;
}

namespace {

struct Named {
    const char* movie;
    bool isMovie;
};

// What only its end makes a movie of is none; nor is what is not on a web site.
constexpr Named namings[] = {
    {"http://H/t.mov", true},
    {"http://H/t.MoV", true},
    {"https://other:8443/a/t.mov", true},
    {"HTTP://H/t.mov", true},
    {"http://ada@H/t.mov", true},
    {"http://ada:word@other/t.mov", true},
    {"http://H/t.mov?size=.mov", true},
    {"http://H/t.mov#t=.mov", true},
    {"http://H/a%20b.mov", true},
    {"http://H/a.mov/", true},
    {"/t.mov", true},
    {"t%2Emov?.mov", true},
    {"//other/t.mov", true},
    {"http://H/x.swf/?.mov", false},
    {"http://H/x.swf?.mov", false},
    {"http://H/x.swf?/.mov", false},
    {"http://H/x.swf?a=b.mov", false},
    {"http://H/x.swf#.mov", false},
    {"http://H/x.swf#/t.mov", false},
    {"http://H/x%2Eswf?.mov", false},
    {"http://H/x.swf%3F/.mov", false},
    {"http://H/x.swf%2F.mov", false},
    {"http://H/?t.mov", false},
    {"http://H?t.mov", false},
    {"http://H#t.mov", false},
    {"http://H.mov", false},
    {"x.swf?.mov", false},
    {"?t.mov", false},
    {"#t.mov", false},
    {"file:///home/ada/diary.mp4#.mov", false},
    {"file:///home/ada/t.mov", false},
    {"file://H/t.mov", false},
    {"FILE:///home/ada/t.mov", false},
    {"edl://t.mov", false},
    {"smb://H/t.mov", false},
    {"ftp://H/t.mov", false},
    {"data:video/mp4,t.mov", false},
    {"javascript:t.mov", false},
    {"lavf://http://H/t.mov", false},
    {"http:t.mov", false},
    {"http:///t.mov", false},
    {"http://:80/t.mov", false},
    {"http://ada@/t.mov", false},
    {"http://[/t.mov", false},
    {"http://H:99999/t.mov", false},
};

} // namespace

TEST(MovieCall, calls_giveMoviesOfWebSitesOnly_byTheExtensionOfTheirPath)
{
    for (const auto& [movie, isMovie] : namings) {
        const std::string name = movie;
        EXPECT_EQ(ofPackage("'m1','" + name + "',{}") != "none", isMovie) << movie;
        EXPECT_EQ(ofObject("'" + name + "','1','2'") != "none", isMovie) << movie;
    }
}

TEST(MovieCall, objectCall_givesNoHrefOfAnotherKind_whateverItsPoster)
{
    for (const char* href :
         {"file://H/t.mov", "smb://H/t.mov", "http://H/x.swf/?t.mov", "http://o/x.swf?.mov"})
        EXPECT_EQ(ofObject("'http://H/p.mov','1','2','href','" + std::string(href) + "'"), "none") << href;
    EXPECT_EQ(ofObject("'file://H/p.mov','1','2','href','t.mov'"), "none");
}

// Millions of commas cost no memory, and no more time than going over them.
TEST(MovieCall, calls_areReadInOnePass_whenTheyHaveMillionsOfArguments)
{
    const std::string commas(4'000'000, ',');
    EXPECT_EQ(ofObject("'p.mov','1','2'" + commas), "http://H/trailers/studio/p.mov, 1 x 2");
    EXPECT_EQ(ofObject("'p.mov','1','2'" + commas + "'href','/t.mov'"), "http://H/t.mov, 1 x 2");
    EXPECT_EQ(ofPackage("'m','t.mov',{" + commas + "width:5}" + commas),
              "http://H/trailers/studio/t.mov, 5 x ---, AC");
}

TEST(MovieCall, packageCall_givesTheMovie_withTheSizeOfItsAttributes)
{
    EXPECT_EQ(ofPackage("'m1', '/trailers/x/t_480.mov', {width:480, height:204}"),
              "http://H/trailers/x/t_480.mov, 480 x 204, AC");
    EXPECT_EQ(ofPackage("'m1','t.MOV',{\n\twidth: 6 40,\n\theight : 272,\n\tcontroller:true}"),
              "http://H/trailers/studio/t.MOV, 640 x 272, AC");
    EXPECT_EQ(ofPackage("'m1','http://o/t.mov',{width:1,height:2},'x'"), "http://o/t.mov, 1 x 2, AC");
}

TEST(MovieCall, packageCall_writesThreeDashes_whenASideIsQuotedOrMissing)
{
    EXPECT_EQ(ofPackage("'m1','/t.mov',{width:'480',height:204}"), "http://H/t.mov, --- x 204, AC");
    EXPECT_EQ(ofPackage("'m1','/t.mov',{'width':480,Height:204}"), "http://H/t.mov, --- x ---, AC");
    EXPECT_EQ(ofPackage("'m1','/t.mov',{}"), "http://H/t.mov, --- x ---, AC");
}

TEST(MovieCall, packageCall_isSkipped_whenItIsMalformedOrNoMovie)
{
    for (const char* text :
         {"", "'/t.mov'", "'m1','/t.mov'", "'m1','/t.mov',{width:1", "'m1','/t.mov',width:1}",
          "'m1','/t.mov',}{", "'m1','/t.mp4',{}", "'m1','/t u.mov',{}"})
        EXPECT_EQ(ofPackage(text), "none") << text;
}

} // namespace kestro
