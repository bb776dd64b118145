  goto vocend

turnvoc:
  setvar(n,0)
  if vartest(t,3,3)
    play "appvoc\right.voc"
    setvar(n,1)
  endif
  if vartest(t,4,4)
    play "appvoc\left.voc"
    setvar(n,1)
  endif
  if vartest(t,5,5)
    play "appvoc\vectors.voc"
    setvar(n,2)
  endif
  if vartest(t,7,7)
    play "appvoc\land.voc"
    setvar(n,2)
  endif
  if vartest(n,0,0)
    return
  endif
  setvar(i,1)
  setvar(k,100)
  h:= a

vocplace:
  setvar(g,0)

vocdigit:
  j:= h - k
  if vartest(j,0,32767)
    h:= j
    g:= g + i
    goto vocdigit
  endif
  if vartest(k,100,100)
    if vartest(n,2,2)
      if vartest(g,0,0)
        goto vocnext
      endif
    endif
  endif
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

vocnext:
  if vartest(k,1,1)
    return
  endif
  if vartest(k,10,10)
    if vartest(n,2,2)
      return
    endif
    setvar(k,1)
    goto vocplace
  endif
  setvar(k,10)
  goto vocplace

vocend:
