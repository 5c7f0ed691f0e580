#!/usr/bin/python3
"""Renders the Japanese user guide into one self-contained HTML file.

render_guide.py ROOT OUT.html

The pages are ROOT/README.ja.md and ROOT/docs/ja/*.md: the README first, then
the other pages in the order of the README's contents list, the rest by name.
Images become data: URIs and links between the pages become links within the
file, so the file opens on a double click with nothing beside it. Heading
anchors are made as GitHub makes them, so that the links written for the
repository view work here too. A link to a file outside the guide keeps its
text and loses its target, as no such file ships with the guide.
"""
import base64
import html
import mimetypes
import re
import sys
import unicodedata
import urllib.parse
from pathlib import Path

import markdown
from markdown.extensions import Extension
from markdown.treeprocessors import Treeprocessor

STYLE = """
body { font-family: "Yu Gothic UI", "Meiryo", "MS PGothic", sans-serif; line-height: 1.6;
       max-width: 56em; margin: 0 auto; padding: 1em 2em; color: #222; }
h1 { border-bottom: 2px solid #888; padding-bottom: .2em; }
h2 { border-bottom: 1px solid #ccc; padding-bottom: .1em; }
section + section { margin-top: 3em; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: .3em .6em; vertical-align: top; }
th { background: #eee; }
img { max-width: 100%; }
code { font-family: "MS Gothic", "Consolas", monospace; background: #f3f3f3; padding: 0 .2em; }
pre { background: #f3f3f3; padding: .6em; overflow-x: auto; }
pre code { padding: 0; }
"""


def GithubSlug(text):
    """The anchor GitHub gives a heading: letters, digits and marks of any
    script, hyphens and underscores kept, spaces made hyphens, lower case."""
    kept = (c for c in text.lower()
            if c in " -_" or unicodedata.category(c)[0] in "LMN" or unicodedata.category(c) == "Pc")
    return "".join(kept).replace(" ", "-")


class Page:
    def __init__(self, root, path):
        self.path = path
        self.anchor = path.relative_to(root).with_suffix("").as_posix().replace("/", "-")
        self.slugs = {}

    def HeadingAnchor(self, slug):
        return f"{self.anchor}--{slug}"

    def NewHeading(self, text):
        """The anchor of the page's next heading: a repeated slug gets -1, -2, ..."""
        slug = GithubSlug(text)
        count = self.slugs.get(slug, 0)
        self.slugs[slug] = count + 1
        return self.HeadingAnchor(f"{slug}-{count}" if count else slug)


class GuideLinks(Treeprocessor):
    """Embeds the images of one page and points its links into the file."""

    def __init__(self, md, guide):
        super().__init__(md)
        self.guide = guide

    def run(self, root):
        for image in root.iter("img"):
            image.set("src", self.guide.DataUri(image.get("src")))
        for link in root.iter("a"):
            target = self.guide.LinkTarget(link.get("href", ""))
            if target is None:
                link.tag = "span"
                link.attrib.clear()
            else:
                link.set("href", target)


class GuideExtension(Extension):
    def __init__(self, guide):
        super().__init__()
        self.guide = guide

    def extendMarkdown(self, md):
        # After the inline patterns (20) have made the links and images.
        md.treeprocessors.register(GuideLinks(md, self.guide), "guide_links", 1)


class Guide:
    def __init__(self, root):
        self.root = root
        readme = root / "README.ja.md"
        if not readme.is_file():
            sys.exit(f"render_guide: {readme} is missing")
        others = sorted((root / "docs" / "ja").glob("*.md"))
        self.pages = [Page(root, readme)] + [Page(root, p) for p in others]
        self.page = self.pages[0]
        self.pages[1:] = sorted(self.pages[1:], key=self.ReadmeOrder(readme.read_text("utf-8")))

    def ReadmeOrder(self, readmeText):
        """The README's contents list decides, then its first mention."""
        listed = "\n".join(line for line in readmeText.splitlines()
                           if re.match(r"\s*(\d+\.|[-*+])\s", line))

        def Key(page):
            link = f"]({page.path.relative_to(self.root).as_posix()}"
            places = (listed.find(link), readmeText.find(link))
            return tuple(at if at >= 0 else len(readmeText) for at in places) + (page.anchor,)
        return Key

    def ByPath(self, path):
        return next((p for p in self.pages if p.path == path), None)

    def DataUri(self, src):
        path = (self.page.path.parent / urllib.parse.unquote(src)).resolve()
        if not path.is_file():
            sys.exit(f"render_guide: {self.page.path}: image {src} not found")
        mime = mimetypes.guess_type(path.name)[0] or sys.exit(f"render_guide: {src}: unknown type")
        return f"data:{mime};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"

    def LinkTarget(self, href):
        parts = urllib.parse.urlsplit(href)
        if parts.scheme or parts.netloc:
            return href
        fragment = urllib.parse.unquote(parts.fragment)
        if not parts.path:
            page = self.page
        else:
            page = self.ByPath((self.page.path.parent / urllib.parse.unquote(parts.path)).resolve())
            if page is None:
                return None
        return "#" + (page.HeadingAnchor(fragment) if fragment else page.anchor)

    def RenderPage(self, page):
        self.page = page
        md = markdown.Markdown(extensions=[
            "tables", "fenced_code", "sane_lists", "attr_list",
            "toc", GuideExtension(self)],
            extension_configs={"toc": {"slugify": lambda text, sep: page.NewHeading(text)}})
        body = md.convert(page.path.read_text("utf-8"))
        title = md.toc_tokens[0]["name"] if md.toc_tokens else page.path.stem
        return title, f'<section id="{page.anchor}">\n{body}\n</section>\n'

    def Render(self):
        rendered = [self.RenderPage(p) for p in self.pages]
        title = html.escape(html.unescape(rendered[0][0]))
        sections = "".join(s for _, s in rendered)
        text = ("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
                f"{sections}</body>\n</html>\n")
        if ' src="' in text.replace(' src="data:', ""):
            sys.exit("render_guide: an image is not embedded (raw HTML in a page?)")
        return text


def Main():
    if len(sys.argv) != 3:
        sys.exit("usage: render_guide.py ROOT OUT.html")
    root = Path(sys.argv[1]).resolve()
    Path(sys.argv[2]).write_text(Guide(root).Render(), "utf-8")


if __name__ == "__main__":
    Main()
