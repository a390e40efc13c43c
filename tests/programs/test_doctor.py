"""`kestro doctor`: what it says of a person's settings, playlist, session and site, and what it answers to the shell."""

import http.server
import json
import threading
import unittest

import xserver
from harness import ProgramTest, movie

FINE, BETTER, BROKEN = "fine", "better", "broken"


class RefusingSite(http.server.BaseHTTPRequestHandler):
    def log_message(self, *_):
        pass


class Doctor(ProgramTest):
    def report(self, status, **environment):
        done = self.run_kestro("doctor", "--json", status=status,
                               environment=self.home.environment(**{"DISPLAY": "", "WAYLAND_DISPLAY": "", **environment}))
        self.assertEqual(done.stderr, "")
        report = json.loads(done.stdout)
        self.assertEqual(report["isBroken"], status == 1)
        return {chapter["title"]: chapter["findings"] for chapter in report["chapters"]}

    def assertFound(self, findings, verdict, *fragments):
        for finding in findings:
            if finding["verdict"] == verdict and all(f in finding["words"] + finding["remedy"] for f in fragments):
                self.assertEqual(bool(finding["remedy"]), verdict != FINE, finding)
                return
        self.fail(f"no {verdict} finding of {fragments} in {findings}")

    def test_nothing_is_broken_where_nobody_has_chosen_anything(self):
        self.home.play([movie("plain")])
        report = self.report(status=0)
        self.assertFound(report["Entries of the playlist"], FINE, "plain.mp4: 160x120")
        self.assertFound(report["Start by itself"], BETTER, "no display here")
        self.assertFound(report["Start by itself"], BETTER, "nothing starts the saver by itself", "kestro settings")
        self.assertFound(report["Versions"], FINE, "Kestro ")

    def test_each_entry_says_what_is_wrong_with_it(self):
        words = self.home.path / "words.mov"
        words.write_text("no movie at all\n" * 1000)
        secret = "http://ada:lovelace@127.0.0.1:9/m.mov?key=12345678"
        self.home.play([movie("plain"), "file:///nowhere/gone.mov", words, secret])
        report = self.report(status=1)
        entries = report["Entries of the playlist"]
        self.assertEqual([entry["verdict"] for entry in entries], [FINE, BROKEN, BROKEN, BROKEN])
        self.assertFound(entries[1:2], BROKEN, "gone.mov: no such file", "kestro settings")
        self.assertFound(entries[2:3], BROKEN, "~/words.mov")
        self.assertFound(entries[3:], BROKEN, "127.0.0.1", "network")
        self.assertNotIn("lovelace", json.dumps(report))
        self.assertNotIn("12345678", json.dumps(report))
        self.assertNotIn(str(self.home.path), json.dumps(report))

    def test_faults_of_the_settings_files_are_told(self):
        self.home.play([movie("plain")])
        self.home.configure("[movies]\ndissolve=much\n[idle]\nafter=later\n[control]\nbus=maybe\n"
                            "[keys]\nenabled=often\n[caption]\ntitle=big\n"
                            "[place]\nlatitude=north\n[marks]\n1=moon file:///a\n")
        settings = self.report(status=1)["Settings"]
        self.assertFound(settings, BROKEN, "line 2", "much", "mend the file")
        self.assertFound(settings, BROKEN, "line 4", "later", "mend the file")
        self.assertFound(settings, BROKEN, "line 6", "maybe", "mend the file")
        self.assertFound(settings, BROKEN, "line 8", "often", "mend the file")
        self.assertFound(settings, BROKEN, "line 10", "big", "mend the file")
        self.assertFound(settings, BROKEN, "line 12", "north", "mend the file")
        self.assertFound(settings, BROKEN, "line 14", "moon", "mend the file")

    def test_a_settings_file_that_cannot_be_read_is_told(self):
        for name in ("Kestro.plist", "Kestro.def.plist"):
            (self.home.preferences / name).write_text("<plist><broken")
        settings = self.report(status=1)["Settings"]
        self.assertFound(settings, BROKEN, "Kestro.plist: cannot be read", "kestro settings")
        self.assertFound(settings, BROKEN, "Kestro.def.plist: cannot be read")

    def test_a_trailer_site_is_asked_whether_it_answers(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), RefusingSite)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        self.home.trailer_site(f"http://127.0.0.1:{server.server_port}/")
        self.home.play(["auto://LatestTrailers/6/480"])
        trailers = self.report(status=1)["Trailers"]
        self.assertFound(trailers, BROKEN, "no trailers on record", "kestro scan")
        self.assertFound(trailers, BROKEN, f"127.0.0.1:{server.server_port}", "501")

    def test_graphics_are_looked_at_on_a_display(self):
        self.home.play([movie("plain")])
        server = xserver.XServer(with_opengl=True)
        self.addCleanup(server.close)
        graphics = self.report(status=0, DISPLAY=server.display)["Graphics"]
        self.assertTrue(any("drawn" in finding["words"] for finding in graphics), graphics)

    def test_movies_are_drawn_with_the_opengl_that_is_wished_for(self):
        self.home.play([movie("plain")])
        server = xserver.XServer(with_opengl=True)
        self.addCleanup(server.close)
        graphics = self.report(status=0, DISPLAY=server.display, KESTRO_RENDERER="opengl")["Graphics"]
        words = [finding["words"] for finding in graphics]
        self.assertIn("drawn with OpenGL by the processor, as KESTRO_RENDERER says", words)
        self.assertFalse([found for found in words if "movies are drawn in software" in found], words)

    def test_a_display_that_cannot_be_reached_is_told(self):
        self.home.play([movie("plain")])
        self.assertFound(self.report(status=1, DISPLAY=":987")["Graphics"], BROKEN, "display cannot be reached")

    def test_the_saver_behind_the_movies_is_missed(self):
        self.home.play([movie("plain")], BackSaver="/Library/Screen Savers/Gone.saver")
        self.assertFound(self.report(status=1)["Other savers"], BROKEN, "Gone.saver", "kestro settings")

    def test_the_text_ends_with_how_much_is_broken(self):
        self.home.play(["file:///nowhere/gone.mov"])
        done = self.run_kestro("doctor", status=1, environment=self.home.environment(DISPLAY="", WAYLAND_DISPLAY=""))
        self.assertIn("Entries of the playlist\n  broken  file:///nowhere/gone.mov: no such file\n          > ", done.stdout)
        self.assertTrue(done.stdout.splitlines()[-1].startswith("Broken: 1; could be better: "), done.stdout)


if __name__ == "__main__":
    unittest.main()
