'use strict';
// Every text the page itself shows (the game's own texts are in its assets).
var StowlarkTexts = {
  loading: '加载中…',
  quit: '已退出，刷新页面可以继续游戏',
  failed: '出错了，请刷新页面',
  otherTab: '游戏已在另一个标签页中打开',
  playHere: '在这里玩',
  takenOver: '游戏已在另一个标签页中继续',
  playHereAgain: '回到这里玩',
  rotate: '竖着拿手机玩更方便',
};
