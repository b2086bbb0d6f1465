" SPDX-FileCopyrightText: Korvix contributors
" SPDX-License-Identifier: GPL-3.0-or-later
" Structure files are XML; this picks the korvix compiler for XML files
" whose document element is PULT.
autocmd BufRead *.xml if search('<PULT\>', 'nw', 0, 200) | compiler korvix | endif
