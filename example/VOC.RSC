  goto voicedone

turnvoc:
  if vartest(t,3,3)
    play "appvoc\right.voc"
  endif
  if vartest(t,4,4)
    play "appvoc\left.voc"
  endif
  if vartest(t,5,5)
    play "appvoc\vectors.voc"
  endif
  if vartest(t,7,7)
    play "appvoc\land.voc"
  endif
  h:= a / b
  g:= h / b
  gosub saydigit
  g:= g * b
  g:= h - g
  gosub saydigit
  g:= h * b
  g:= a - g
  gosub saydigit
  return

saydigit:
  if vartest(g,0,0)
    play "appvoc\0.voc"
  endif
  if vartest(g,1,1)
    play "appvoc\1.voc"
  endif
  if vartest(g,2,2)
    play "appvoc\2.voc"
  endif
  if vartest(g,3,3)
    play "appvoc\3.voc"
  endif
  if vartest(g,4,4)
    play "appvoc\4.voc"
  endif
  if vartest(g,5,5)
    play "appvoc\5.voc"
  endif
  if vartest(g,6,6)
    play "appvoc\6.voc"
  endif
  if vartest(g,7,7)
    play "appvoc\7.voc"
  endif
  if vartest(g,8,8)
    play "appvoc\8.voc"
  endif
  if vartest(g,9,9)
    play "appvoc\9.voc"
  endif
  return

voicedone:
