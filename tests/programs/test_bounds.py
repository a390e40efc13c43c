"""What comes from outside stays within bounds: movies that promise huge pictures, and addresses in the log."""

import os
import pathlib
import subprocess
import unittest

from harness import BOUND, KESTRO, ProgramTest, Rendering, movie, movie_folder, url

GIB = 1 << 30
# Sanitizers keep notes on memory that is never there.
LIMIT = [] if os.environ.get("SANITIZERS") else ["prlimit", f"--data={GIB}"]
HUGE = (16000).to_bytes(2, "little") * 2
VP8_KEYFRAME = b"\x9d\x01\x2a"


def huge_animation():
    """A GIF of three pictures of 16000x16000 pixels, in a hundred bytes."""
    path = movie_folder() / "huge.gif"
    picture = bytes.fromhex("21f904000a0000002c0000000001000100000202440100")
    path.write_bytes(b"GIF89a" + HUGE + b"\xf0\0\0\0\0\0\xff\xff\xff" + 3 * picture + b";")
    return path


def huge_vp8(container):
    """A movie whose keyframes are of 16000x16000 pixels, and whose container says so only where it is an IVF file."""
    small = movie_folder() / f"small.{container}"
    source = ["-f", "lavfi", "-i", "color=c=red:s=320x180:r=10:d=2"]
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", *source, "-c:v", "libvpx", "-g", "5", str(small)],
                   check=True, timeout=BOUND)
    size = (320).to_bytes(2, "little") + (180).to_bytes(2, "little")
    content = small.read_bytes().replace(VP8_KEYFRAME + size, VP8_KEYFRAME + HUGE).replace(b"VP80" + size, b"VP80" + HUGE)
    path = movie_folder() / f"huge.{container}"
    path.write_bytes(content)
    return path


class Movies(ProgramTest):
    """With a gibibyte of memory."""

    def run_kestro(self, *words, status=0, environment=None):
        done = subprocess.run([*LIMIT, KESTRO, *words], env=environment, capture_output=True,
                              text=True, timeout=BOUND, stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, status, done.stderr)
        return done

    def test_the_next_movie_plays_where_one_is_too_large(self):
        good = movie("good")
        for huge in (huge_animation(), huge_vp8("ivf")):
            self.home.play([huge, good])
            run = Rendering(self)
            self.assertEqual(run.urls()[-1], url(good))
            self.assertEqual(run.log.splitlines()[:2], [f"{url(huge)}: too large: 16000x16000",
                                                        f"Failed to load movie:{url(huge)}"])

    def test_a_movie_larger_than_its_container_says_is_not_decoded(self):
        lying = huge_vp8("webm")
        good = movie("good")
        self.home.play([lying, good])
        self.assertEqual(Rendering(self, seconds=6).urls()[-1], url(good))


class Log(ProgramTest):
    def test_an_address_shows_nothing_that_lets_others_in(self):
        self.home.play(["http://me:secret@127.0.0.1:1/movie.mov?token=secret#secret", movie("good")])
        run = Rendering(self)
        self.assertIn("Failed to load movie:http://127.0.0.1:1/movie.mov?…\n", run.log)
        self.assertNotIn("secret", run.log)
        self.assertEqual(run.urls()[-1], url(movie("good")))

    def test_a_list_in_which_nothing_plays_says_so_once(self):
        missing = [pathlib.Path(f"/nowhere/{name}.mov") for name in "ab"]
        self.home.play(missing, RandomMode="1")
        self.assertEqual(sorted(Rendering(self, seconds=6).log.splitlines()),
                         [f"Failed to load movie:{url(path)}" for path in missing])

    def test_a_server_that_refuses_is_named_once_for_each_movie(self):
        self.home.play(["http://127.0.0.1:1/a.mov", "http://127.0.0.1:1/b.mov"])
        lines = Rendering(self, seconds=6).log.splitlines()
        self.assertEqual(len(lines), len(set(lines)), lines)
        of_movies = [line for line in lines if line != "fullscreen 0 selected"]
        self.assertGreaterEqual(len(of_movies), 2)
        for line in of_movies:
            self.assertRegex(line, r"http://127\.0\.0\.1:1/[ab]\.mov", lines)


if __name__ == "__main__":
    unittest.main()
