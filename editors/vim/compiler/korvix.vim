" SPDX-FileCopyrightText: Korvix contributors
" SPDX-License-Identifier: GPL-3.0-or-later
" Vim compiler file for Korvix structure files: `:compiler korvix`, then
" `:make` checks the file and fills the quickfix list from korvix's
" FILE:LINE:COLUMN: severity: message lines.

if exists('current_compiler')
  finish
endif
let current_compiler = 'korvix'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

CompilerSet makeprg=korvix\ --check\ --format\ gnu\ %:S
" With a place, then without one (a file that cannot be opened at all);
" anything else korvix writes is not a message.
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,
      \%f:%l:%c:\ %tarning:\ %m,
      \%f:\ %trror:\ %m,
      \%f:\ %tarning:\ %m,
      \%-G%.%#

let &cpo = s:cpo_save
unlet s:cpo_save
