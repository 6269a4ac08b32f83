#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Makes the one page the web edition is.

    page.py shell TEMPLATE GUNZIP.js FORM.ui ICON.svg STOP.svg COPYRIGHT REGULAR.woff2 BOLD.woff2 OUTPUT
        The shell for em++ --shell-file: the template with the page's own
        inflater (gunzip.js, which inflates the WebAssembly synchronously,
        as no browser's own inflater does), the form's title,
        the icons (the stop icon as inline SVG, drawn with the box and never
        decoded late) and both fonts inline as data: URLs, the fonts' licence
        from their Debian copyright file, and the fonts' metrics for the
        form's layout (font_metrics).
    page.py seal PAGE.html SCRIPT.js PROGRAM.wasm
        After linking: the script em++ made taken into the page in place of
        the tag that loads it, the WebAssembly gzipped and base64 into the
        page's #vcl-wasm (the page inflates it itself), both files removed,
        and the Content-Security-Policy that allows the page's own inline
        scripts and styles (by hash), its data: fonts and pictures,
        WebAssembly, and nothing else; no request can leave the page.
"""
import base64
import gzip
import hashlib
import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

from fontTools.ttLib import TTFont


def data_url(path, mime):
    with open(path, "rb") as f:
        return "data:%s;base64,%s" % (mime, base64.b64encode(f.read()).decode("ascii"))


def form_property(form, name):
    for prop in form.findall("property"):
        if prop.get("name") == name:
            return prop
    sys.exit("page.py: the form has no property %s" % name)


def font_licence(copyright_path):
    """The stanza of the Debian copyright file that covers the fonts themselves."""
    with open(copyright_path, encoding="utf-8") as f:
        text = f.read()
    stanza = next((s for s in text.split("\n\n") if s.startswith("Files: *")), None)
    if stanza is None or "--" in stanza:
        sys.exit("page.py: no usable font licence in %s" % copyright_path)
    lines = [line[1:] if line.startswith(" ") else line for line in stanza.splitlines()[1:]]
    return "\n".join("" if line == "." else line for line in lines)


def font_metrics(form, size, regular, bold):
    """What the form's layout measures, from the fonts the page embeds: the
    text height (ascent and descent at `size` pixels, each rounded) and the
    width of every text of the form in either weight (the sum of its
    advances; the page turns kerning off). Every engine then lays out the
    same form, however it rounds its own measurements."""
    fonts = {"normal": TTFont(regular), "bold": TTFont(bold)}
    head, hhea = fonts["normal"]["head"], fonts["normal"]["hhea"]
    scale = size / head.unitsPerEm
    widths = {}
    texts = sorted({s.text for s in form.iter("string") if s.text})
    for weight, font in fonts.items():
        cmap, advances = font.getBestCmap(), font["hmtx"]
        widths[weight] = {text: sum(advances[cmap[ord(c)]][0] for c in text) * scale
                          for text in texts if all(ord(c) in cmap for c in text)}
    return {"textHeight": round(hhea.ascent * scale) + round(-hhea.descent * scale), "widths": widths}


def inline_svg(path, element_id, class_name):
    """The SVG file as an element of the page, its XML declaration and comments dropped."""
    with open(path, encoding="utf-8") as f:
        svg = re.sub(r"<\?xml[^>]*\?>|<!--.*?-->", "", f.read(), flags=re.S).strip()
    return svg.replace("<svg ", '<svg id="%s" class="%s" aria-hidden="true" focusable="false" ' %
                       (element_id, class_name), 1)


def page_script(source):
    """A script of ours as the page carries it: without its comment lines
    and indentation (a third of it), which its lines are written to allow:
    no text spans two lines."""
    lines = (line.strip() for line in source.splitlines())
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def shell(template, gunzip_file, form_file, icon, stop_icon, copyright_path, regular, bold, output):
    form = ElementTree.parse(form_file).getroot().find("widget")
    title = form_property(form, "windowTitle").findtext("string")
    font_height = abs(int(form_property(form, "FontHeight").findtext("number")))
    faces = "\n".join(
        '@font-face { font-family: "DejaVu Sans Condensed"; font-weight: %s; font-style: normal; '
        'src: url("%s") format("woff2"); }' % (weight, data_url(path, "font/woff2"))
        for weight, path in (("normal", regular), ("bold", bold)))
    with open(template, encoding="utf-8") as f:
        page = f.read()
    with open(gunzip_file, encoding="utf-8") as f:
        gunzip = page_script(f.read())
    if "</script" in gunzip.lower():
        sys.exit("page.py: cannot take %s into the page" % gunzip_file)
    metrics = json.dumps(font_metrics(form, font_height, regular, bold), ensure_ascii=False, separators=(",", ":"))
    for key, value in (("@TITLE@", title), ("@ICON@", data_url(icon, "image/svg+xml")),
                       ("@STOP_ICON@", inline_svg(stop_icon, "vcl-box-stop", "vcl-box-stop")),
                       ("@FONT_METRICS@", metrics.replace("<", "\\u003c")),
                       ("@FONT_LICENCE@", font_licence(copyright_path)), ("@FONT_FACES@", faces),
                       ("@GUNZIP@", gunzip.strip())):
        page = page.replace(key, value)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


def sha256(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def packed_wasm(path):
    """The WebAssembly gzipped, then base64. Base64 of the raw module hides
    its repeats from the gzip a server applies to the page (a quarter more
    than the module gzipped); gzipped first, the page carries little more
    than that. Fixed level and no time stamp: the same program, the same page."""
    with open(path, "rb") as f:
        packed = gzip.compress(f.read(), compresslevel=9, mtime=0)
    return base64.b64encode(packed).decode("ascii")


def take_in(page, script_path, wasm_path):
    """The page with em++'s script inline and its WebAssembly packed."""
    tag = '<script async type="text/javascript" src="%s"></script>' % os.path.basename(script_path)
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    if page.count(tag) != 1 or page.count("@WASM@") != 1 or "</script" in script.lower():
        sys.exit("page.py: cannot take %s and %s into the page" % (script_path, wasm_path))
    return page.replace("@WASM@", packed_wasm(wasm_path)).replace(tag, "<script>\n%s\n</script>" % script)


def policy_meta(page, path, site=False):
    """The page's Content-Security-Policy as its <meta>: its own inline
    scripts and styles by hash, its data: fonts and pictures, WebAssembly;
    for the site (site.py) its manifest, its service worker and the
    manifest's icons from its own origin as well."""
    scripts = re.findall(r"<script>(.*?)</script>", page, re.S)
    styles = re.findall(r"<style>(.*?)</style>", page, re.S)
    if not scripts or not styles or re.search(r"<script[^>]*\ssrc=", page):
        sys.exit("page.py: %s is not the page the shell makes" % path)
    policy = [
        "default-src 'none'",
        "script-src %s 'wasm-unsafe-eval'" % " ".join(sha256(s) for s in scripts),
        "style-src %s" % " ".join(sha256(s) for s in styles),
        "font-src data:",
        "img-src data:" + (" 'self'" if site else ""),
        "base-uri 'none'",
        "form-action 'none'",
    ]
    if site:
        policy += ["manifest-src 'self'", "worker-src 'self'"]
    return '<meta http-equiv="Content-Security-Policy" content="%s">' % "; ".join(policy)


def seal(path, script_path, wasm_path):
    with open(path, encoding="utf-8") as f:
        page = take_in(f.read(), script_path, wasm_path)
    if "<!--@CSP@-->" not in page:
        sys.exit("page.py: %s is not the page the shell makes" % path)
    page = page.replace("<!--@CSP@-->", policy_meta(page, path))
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)
    os.remove(script_path)
    os.remove(wasm_path)


if __name__ == "__main__":
    if len(sys.argv) == 11 and sys.argv[1] == "shell":
        shell(*sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "seal":
        seal(*sys.argv[2:])
    else:
        sys.exit(__doc__)
