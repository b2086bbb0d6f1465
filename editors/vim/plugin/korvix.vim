" SPDX-FileCopyrightText: Korvix contributors
" SPDX-License-Identifier: GPL-3.0-or-later
" :KorvixCheck checks the buffer as it stands, unsaved changes included:
" the text goes to korvix on standard input and the messages into the
" quickfix list, read with the korvix compiler's errorformat.

if exists('g:loaded_korvix')
  finish
endif
let g:loaded_korvix = 1

function! s:Check() abort
  let text = join(getline(1, '$'), "\n") . "\n"
  " Out in the file's own encoding, the one its XML declaration names.
  if &fileencoding !=# '' && &fileencoding !=# &encoding
    let text = iconv(text, &encoding, &fileencoding)
  endif
  let output = system('korvix --check --format gnu --stdin-name ' . shellescape(expand('%')) . ' -', text)
  compiler korvix
  " :cgetexpr reads with the global errorformat, not the buffer's.
  let global_efm = &g:errorformat
  let &g:errorformat = &l:errorformat
  try
    cgetexpr output
  finally
    let &g:errorformat = global_efm
  endtry
  cwindow
endfunction

command! -bar KorvixCheck call s:Check()
